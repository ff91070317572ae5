#pragma once
// A fresh folder under $TMPDIR (or /tmp) for one test, removed with its
// contents at the end. Parallel test processes never share one.
#include <string>
#include <string_view>

namespace Engine::Testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return _path; }
    // Path() + "/" + name.
    std::string File(std::string_view name) const;

private:
    std::string _path;
};

}  // namespace Engine::Testing
