// contentcheck <assets folder> [--stamp <file>]
// Prints every problem as "file: where: message" and fails when there is one;
// writes the stamp only when the content is sound, so the build reruns it
// until it is.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/contentcheck/ContentCheck.h"

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--stamp")) {
        std::fprintf(stderr, "usage: contentcheck <assets folder> [--stamp <file>]\n");
        return 2;
    }
    const auto problems = contentcheck::Check(argv[1]);
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", contentcheck::Describe(p).c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "contentcheck: %zu problem(s) in the content\n", problems.size());
        return 1;
    }
    if (argc == 4) std::ofstream(argv[3]) << "ok\n";
    return 0;
}
