// File access for the skeleton and atlas loaders.
#pragma once

#include <string>

namespace engine::spine {

// Reads a whole resource file (found through FileUtils search paths, or an absolute path)
// as text; `fullPath` receives where it was found.
bool readResourceText(const std::string& file, std::string& text, std::string& fullPath);
// "a/b/c.atlas" -> "a/b"; "c.atlas" -> "".
std::string folderOf(const std::string& path);
// Joins a folder and a name the atlas wrote relative to it.
std::string joinPath(const std::string& folder, const std::string& name);

} // namespace engine::spine
