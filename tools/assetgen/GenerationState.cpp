#include "tools/assetgen/GenerationState.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace assetgen {

// One line per output: fingerprint, a tab, the path (paths hold spaces, never tabs or newlines).
GenerationState loadState(const std::string& file) {
    GenerationState state;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) continue;
        state[line.substr(tab + 1)] = line.substr(0, tab);
    }
    return state;
}

bool saveState(const std::string& file, const GenerationState& state) {
    std::vector<std::pair<std::string, std::string>> sorted(state.begin(), state.end());
    std::sort(sorted.begin(), sorted.end());
    std::string temp = file + ".part";
    {
        std::ofstream out(temp, std::ios::trunc);
        for (const auto& [path, fingerprint] : sorted) out << fingerprint << '\t' << path << '\n';
        if (!out.flush()) return false;
    }
    return std::rename(temp.c_str(), file.c_str()) == 0;
}

} // namespace assetgen
