/*
 * Turns sub-paths into full paths under the persistent-data folder and passes whole files to the
 * engine, with the text functions built on the byte functions so that failures are logged in one
 * place.
 */
#include "framework/data/PersistentDataUtils.h"

#include "engine/io/Folders.h"
#include "engine/io/Utf8.h"

namespace Framework {

std::string PersistentDataUtils::GetFullPersistentPath(std::string_view subPath) {
    return Engine::Folders::Join(Engine::Folders::PersistentDataPath(), subPath);
}

Engine::FileReadResult PersistentDataUtils::ReadBytes(std::string_view subPath) {
    return Engine::ReadFile(GetFullPersistentPath(subPath));
}

std::optional<Engine::Bytes> PersistentDataUtils::LoadBytesArray(std::string_view subPath) {
    Engine::FileReadResult r = ReadBytes(subPath);
    // Checked before Ok(), since a missing file is not Ok either and would otherwise be logged as
    // an error.
    if (r.status == Engine::ReadStatus::Missing) return std::nullopt;
    if (!r.Ok()) {
        Engine::Log::Error(r.Describe());
        return std::nullopt;
    }
    // The bytes are a member of a local result, which a plain return would copy.
    return std::move(r.bytes);
}

bool PersistentDataUtils::SaveBytesArray(std::string_view subPath, std::span<const std::uint8_t> bytes) {
    const Engine::FileWriteResult r = Engine::WriteFileAtomic(GetFullPersistentPath(subPath), bytes);
    if (!r.Ok()) Engine::Log::Error(r.Describe());
    return r.Ok();
}

bool PersistentDataUtils::LoadTextFile(std::string_view subPath, std::string& text) {
    text.clear();
    const std::optional<Engine::Bytes> bytes = LoadBytesArray(subPath);
    // LoadBytesArray has already logged an unreadable file, so nothing is logged again; the text
    // was cleared above and stays empty.
    if (!bytes) return false;
    text = Engine::Utf8::DecodeText(*bytes);
    return true;
}

bool PersistentDataUtils::SaveTextData(std::string_view subPath, std::string_view data) {
    return SaveBytesArray(subPath, Engine::AsBytes(data));
}

bool PersistentDataUtils::IsDataExist(std::string_view subPath) {
    return Engine::Exists(GetFullPersistentPath(subPath));
}

void PersistentDataUtils::RemoveData(std::string_view subPath) {
    const Engine::FileWriteResult r = Engine::Delete(GetFullPersistentPath(subPath));
    if (!r.Ok()) Engine::Log::Error(r.Describe());
}

}  // namespace Framework
