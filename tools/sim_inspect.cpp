#include "sim_inspect.h"

#include "files/records.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace ruftaslot::sim {

namespace {

std::string lowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

Json playerJson(const engine::GameState& s) {
    return Json{{"SavedBank", s.SavedBank},   {"TotalBets", s.TotalBets},
                {"TotalWins", s.TotalWins},   {"SavedLoan", s.SavedLoan},
                {"LoanActive", s.LoanActive}, {"TaxPending", s.TaxPending}};
}

Json machineJson(const engine::GameState& s) {
    return Json{{"ReelStop1", s.ReelStop1}, {"ReelStop2", s.ReelStop2}, {"ReelStop3", s.ReelStop3},
                {"ReelStop4", s.ReelStop4}, {"CycleBets", s.CycleBets}, {"CyclePaid", s.CyclePaid},
                {"BestName", s.BestName},   {"BestScore", s.BestScore}, {"Quota", s.Quota}};
}

} // namespace

Json inspectCommand(const std::string& path) {
    const std::string extension = lowerExtension(path);
    const bool player = extension == files::kPlayerExtension;
    if (!player && extension != ".rfm") {
        throw BadRequest("inspect reads a .rft or .rfm file");
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw BadRequest("no such file '" + path + "'");
    }
    const auto length = std::filesystem::file_size(path, error);
    files::DiskFileSystem disk;
    files::Bytes bytes;
    if (error ||
        disk.read(path, player ? files::kPlayerRecordSize : files::kMachineRecordSize, bytes)) {
        throw BadRequest("cannot read '" + path + "'");
    }
    engine::GameState state;
    Json json;
    if (player) {
        files::decodePlayer(bytes, state);
        json = playerJson(state);
    } else {
        files::decodeMachine(bytes, state);
        json = machineJson(state);
    }
    json["length"] = length;
    return json;
}

} // namespace ruftaslot::sim
