#include "shell/profile/DataFileNotice.h"

namespace Shell {

std::string DataFileNotice::Text() const {
    std::string text = "The saved file " + file + " was damaged and could not be read in full. ";
    text += startedAfresh ? "The game starts with a new profile. " : "What could be read is kept. ";
    text += "The original file was kept as " + keptFile + ".";
    return text;
}

}  // namespace Shell
