// The device list's download against a loopback server: the cache applied
// first, the fresh list cached, the retry delays, and a 404; the wait for a
// stable connection; the certificate rule with test authorities, also end to
// end over HTTPS (a leaf for another host refused).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Device.h"
#include "engine/platform/Reachability.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestHttpServer.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "sdk/zentiq/CacheManager.h"
#include "sdk/zentiq/DeviceSupport.h"
#include "sdk/zentiq/InternetChecker.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {
namespace {

using Engine::NetworkReachability;
using Engine::Reachability;

class DeviceListTest : public Engine::Testing::EngineFixture {
protected:
    virtual std::unique_ptr<Engine::Testing::TestHttpServer> MakeServer() {
        return Engine::Testing::TestHttpServer::Http();
    }
    void Configure(Engine::RuntimeOptions& options) override {
        server = MakeServer();
        ASSERT_NE(server, nullptr);
        server->Server().Get("/devices.txt", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            std::lock_guard lock(answerLock);
            res.status = status;
            res.set_content(body, "text/plain");
        });
        ASSERT_TRUE(server->Start());
        options.streamingAssetsPath = streaming.Path();
        ASSERT_TRUE(Engine::Folders::CreateFolders(streaming.Path() + "/settings").Ok());
        const std::string settings = R"({"autoSelectMediationType":99,"enableCrossPromo":false,)"
                                     R"("adsSupportSettings":{"notSupportedAndroidDevicesListURL":")" + ListUrl() +
                                     R"("}})";
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/ZentiqSettings.json", settings).Ok());
    }
    void Register(Engine::Runtime& rt) override {
        Zentiq::SetServices({});
        Zentiq::RegisterStartupHooks(rt);
    }
    void SetUp() override {
        Engine::DeviceOverrides o;
        o.model = "ABC 1";
        o.deviceName = "xyz";
        o.systemMemoryMB = 4096;
        Engine::Device::SetOverrides(o);
        Reachability::Set(NetworkReachability::ViaLocalNetwork);
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Device::SetOverrides(Engine::DeviceOverrides());
        Reachability::Set(NetworkReachability::ViaLocalNetwork);
        server.reset();
    }
    std::string ListUrl() const { return server->Url("/devices.txt"); }
    void Answer(int code, std::string text) {
        std::lock_guard lock(answerLock);
        status = code;
        body = std::move(text);
    }
    DeviceSupportChecker* Checker() { return static_cast<DeviceSupportChecker*>(Zentiq::DeviceSupportChecker()); }
    // A launch whose list completions are counted (the facade's own handler is replaced).
    void Launch() {
        if (sdk) Engine::DestroyImmediate(sdk);
        Zentiq::ReInitStatic();
        completions = 0;
        sdk = Engine::SceneObject::Create("Zentiq");
        sdk->AddComponent<Zentiq>();
        Checker()->SetOnComplete([this] { ++completions; });
    }
    // Frames with a little wall-clock time each: the server answers in real time.
    bool Until(const std::function<bool()>& done, int frames = 3000, float dt = kFrame) {
        return StepUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return done();
        }, frames, dt);
    }
    Engine::Testing::TempFolder streaming;
    std::unique_ptr<Engine::Testing::TestHttpServer> server;
    std::mutex answerLock;
    int status = 200;
    std::string body;
    std::atomic<int> requests{0};
    int completions = 0;
    Engine::SceneObject* sdk = nullptr;
};

TEST_F(DeviceListTest, AFreshListIsCachedAndAppliesFirstAtTheNextLaunch) {
    Answer(200, "  ABC 1 (XYZ) \n\nother (thing)\n");
    Launch();
    EXPECT_TRUE(Checker()->IsAndroidDeviceAdsSupported());  // no list read yet
    ASSERT_TRUE(Until([&] { return completions == 1; }));
    EXPECT_FALSE(Checker()->IsAndroidDeviceAdsSupported());
    EXPECT_TRUE(CacheManager::IsFileExist(ListUrl()));

    // The server now fails: the cached list still applies, at once.
    AllowErrors();
    Answer(500, "down");
    Launch();
    Step(2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Checker()->IsAndroidDeviceAdsSupported());
    ASSERT_TRUE(Until([&] { return Checker()->RetryIndex() == 1; }));
    EXPECT_FALSE(Checker()->IsAndroidDeviceAdsSupported());
}

TEST_F(DeviceListTest, A404MeansNoDeviceIsListedAndDropsTheCache) {
    CacheManager::WriteFile(ListUrl(), std::vector<std::uint8_t>{'a', 'b', 'c', ' ', '1', ' ', '(', 'x', 'y', 'z', ')'});
    Answer(404, "");
    Launch();
    Step(2);
    EXPECT_FALSE(Checker()->IsAndroidDeviceAdsSupported());  // the cached list first
    ASSERT_TRUE(Until([&] { return completions == 2; }));
    EXPECT_TRUE(Checker()->IsAndroidDeviceAdsSupported());
    ASSERT_TRUE(Checker()->DevicesList().has_value());
    EXPECT_TRUE(Checker()->DevicesList()->empty());
    EXPECT_FALSE(CacheManager::IsFileExist(ListUrl()));
    EXPECT_EQ(requests.load(), 1);
}

TEST_F(DeviceListTest, FailedDownloadsRetryAfter1_2_20_50_90_90Seconds) {
    AllowErrors();
    // A scripted answer lands at the next frame: the gaps are the delays alone.
    int scripted = 0;
    Engine::WebRequests::Service().SetScriptedTransport([&](const std::string&, const Engine::WebRequestOptions&) {
        ++scripted;
        Engine::ScriptedResponse r;
        r.result = Engine::WebRequestResult::ProtocolError;
        r.code = 503;
        return r;
    });
    Launch();
    std::vector<double> at;
    int seen = 0;
    // Quarter-second frames; each failure is noted when its retry index moves.
    Until([&] {
        if (Checker()->RetryIndex() != seen) {
            seen = Checker()->RetryIndex();
            at.push_back(Engine::Time::RealTimeSinceStartAsDouble());
        }
        return seen >= 7;
    }, 4000, 0.25f);
    Engine::WebRequests::Service().SetScriptedTransport({});
    ASSERT_EQ(at.size(), 7u);
    const double expected[] = {1, 2, 20, 50, 90, 90};
    for (std::size_t i = 0; i < 6; ++i) {
        // Each try also spends its two one-frame waits and the answer's frame.
        EXPECT_NEAR(at[i + 1] - at[i], expected[i] + 3 * 0.25, 0.01) << "retry " << i + 1;
    }
    EXPECT_EQ(scripted, 7);
    EXPECT_EQ(completions, 0);
}

TEST_F(DeviceListTest, TheWaitForAConnectionRestartsAtEachReconnection) {
    Launch();
    auto ends = [](Engine::WaitUntil& w) { return w.condition(); };
    Reachability::Set(NetworkReachability::NotReachable);
    Engine::WaitUntil first = InternetChecker::WaitUntilNoInetConnection(0.0f, 0.0f);
    Step(10);
    EXPECT_FALSE(ends(first));
    Reachability::Set(NetworkReachability::ViaCarrier);
    EXPECT_TRUE(ends(first));  // the first frame with a connection

    Engine::WaitUntil stable = InternetChecker::WaitUntilNoInetConnection(0.5f, 0.5f);
    Step(18);  // 0.3 s
    EXPECT_FALSE(ends(stable));
    Reachability::Set(NetworkReachability::NotReachable);
    EXPECT_FALSE(ends(stable));
    Step(6);
    Reachability::Set(NetworkReachability::ViaLocalNetwork);
    EXPECT_FALSE(ends(stable));  // the return restarts the half second
    Step(24);
    EXPECT_FALSE(ends(stable));
    Step(8);
    EXPECT_TRUE(ends(stable));
}

// The list from an HTTPS server whose leaf comes from a test authority named
// "Let's Encrypt", trusted through the request service's bundle: the leaf
// for 127.0.0.1 is taken; a leaf of the same authority that names another
// host is refused before any request reaches the server.
class DeviceListHttpsTest : public DeviceListTest {
protected:
    void SetUp() override {
        if (!Engine::Testing::HasOpenssl()) GTEST_SKIP() << "no openssl";
        ASSERT_TRUE(Engine::Testing::TestCertificates::Make(certFolder.Path(), "le", "Let's Encrypt Test R3", certs));
        // Same authority, a leaf that names only another host.
        const std::string base = certFolder.Path() + "/le";
        const std::string ext = base + "-elsewhere.ext";
        ASSERT_TRUE(Engine::WriteText(ext, "subjectAltName=DNS:elsewhere.test\nextendedKeyUsage=serverAuth\n").Ok());
        elsewhere = certs;
        elsewhere.serverKey = base + "-elsewhere.key";
        elsewhere.serverPem = base + "-elsewhere.pem";
        const std::string csr = base + "-elsewhere.csr";
        ASSERT_EQ(Engine::Testing::RunProgram({"openssl", "req", "-newkey", "ec", "-pkeyopt",
                                               "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", elsewhere.serverKey,
                                               "-out", csr, "-subj", "/CN=elsewhere.test"}),
                  0);
        ASSERT_EQ(Engine::Testing::RunProgram({"openssl", "x509", "-req", "-in", csr, "-CA", certs.caPem, "-CAkey",
                                               base + "-ca.key", "-CAcreateserial", "-out", elsewhere.serverPem,
                                               "-days", "2", "-extfile", ext}),
                  0);
        Engine::WebRequests::Service().SetCaBundle(certs.caPem);
        DeviceListTest::SetUp();
        // The certificates are dated now (to the whole second); the game's
        // clock reads an hour later, well inside their two days.
        wallClock.Set(std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count() +
                      3'600'000);
    }
    void TearDown() override {
        DeviceListTest::TearDown();
        Engine::WebRequests::Service().SetCaBundle("");
    }
    std::unique_ptr<Engine::Testing::TestHttpServer> MakeServer() override {
        return Engine::Testing::TestHttpServer::Https(wrongHost ? elsewhere : certs);
    }
    Engine::Testing::TempFolder certFolder;
    Engine::Testing::TestCertificates certs, elsewhere;
    bool wrongHost = false;
};

TEST_F(DeviceListHttpsTest, TheNamedAuthoritysLeafForThisHostIsTaken) {
    ASSERT_EQ(ListUrl().rfind("https://", 0), 0u);
    Answer(200, "ABC 1 (XYZ)\n");
    Launch();
    ASSERT_TRUE(Until([&] { return completions == 1; }));
    EXPECT_FALSE(Checker()->IsAndroidDeviceAdsSupported());
    EXPECT_EQ(requests.load(), 1);
}

class DeviceListWrongHostTest : public DeviceListHttpsTest {
protected:
    void SetUp() override {
        wrongHost = true;
        DeviceListHttpsTest::SetUp();
    }
};

TEST_F(DeviceListWrongHostTest, ALeafNamingAnotherHostIsRefused) {
    AllowErrors();
    Answer(200, "ABC 1 (XYZ)\n");
    Launch();
    ASSERT_TRUE(Until([&] { return Checker()->RetryIndex() == 1; }));
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(Checker()->IsAndroidDeviceAdsSupported());
    EXPECT_EQ(requests.load(), 0);
}

// Certificates made by openssl: a leaf signed by an authority whose name says
// "Let's Encrypt", one by another authority, and a self-signed one.
class CertificateTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Engine::Testing::HasOpenssl()) GTEST_SKIP() << "no openssl";
        ASSERT_TRUE(Engine::Testing::TestCertificates::Make(folder.Path(), "le", "Let's Encrypt Test R3", letsEncrypt));
        ASSERT_TRUE(Engine::Testing::TestCertificates::Make(folder.Path(), "other", "Other Authority", other));
        const std::string key = folder.File("self.key");
        const std::string pem = folder.File("self.pem");
        const std::string der = folder.File("self.der");
        ASSERT_EQ(Engine::Testing::RunProgram({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                                               "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out", pem,
                                               "-days", "2", "-subj", "/O=Let's Encrypt/CN=127.0.0.1"}),
                  0);
        ASSERT_EQ(Engine::Testing::RunProgram({"openssl", "x509", "-in", pem, "-outform", "DER", "-out", der}), 0);
        selfSigned = Engine::Testing::ReadAllBytes(der);
        // "Now" is an hour after the certificates were made: openssl dates
        // them to the whole second, so a clock read before it ran could fall
        // just before their start on a loaded machine.
        clock.Set(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count() +
                  3'600'000);
        Engine::WallClock::Set(&clock);
    }
    void TearDown() override { Engine::WallClock::Set(nullptr); }
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestCertificates letsEncrypt, other;
    std::vector<std::uint8_t> selfSigned;
    Engine::FakeWallClock clock{std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count(),
                                0};
};

TEST_F(CertificateTest, OnlyInDateLeavesOfTheNamedAuthorityPass) {
    const std::int64_t now = clock.UtcUnixMilliseconds();
    const std::int64_t day = 86'400'000;
    struct Case {
        const char* what;
        const std::vector<std::uint8_t>* der;
        std::int64_t at;
        bool accepted;
    };
    const std::vector<std::uint8_t> garbage = {1, 2, 3};
    const Case cases[] = {
        {"in date, named authority", &letsEncrypt.serverDer, now, true},
        {"expired", &letsEncrypt.serverDer, now + 10 * day, false},
        {"not yet valid", &letsEncrypt.serverDer, now - 10 * day, false},
        {"another authority", &other.serverDer, now, false},
        {"self-signed with the name", &selfSigned, now, false},
        {"not a certificate", &garbage, now, false},
    };
    for (const Case& c : cases) {
        clock.Set(c.at);
        EXPECT_EQ(LetsEncryptCertificateHandler::ValidateCertificate(*c.der), c.accepted) << c.what;
    }
}

}  // namespace
}  // namespace ZentiqSDK
