// The CI form of a fuzz target: no fuzzing, every input kept so far run once.
// Arguments are folders (or files); a folder's file "skip" lists inputs, one
// name a line, whose fault lies in code this tree cannot mend yet. They are
// kept so that the fix has its proof ready, and reported, not run.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* in_data, std::size_t in_size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* io_argc, char*** io_argv);

namespace
{
    namespace fs = std::filesystem;

    std::set<std::string> ReadSkipList(const fs::path& in_folder)
    {
        std::set<std::string> names;
        std::ifstream file(in_folder / "skip");
        std::string line;
        while (std::getline(file, line))
        {
            if (!line.empty() && ('#' != line[0]))
            {
                names.insert(line);
            }
        }
        return names;
    }

    // The inputs of one argument in name order, so that a failure repeats.
    std::vector<fs::path> InputsOf(const fs::path& in_argument, int& io_skipped)
    {
        std::vector<fs::path> inputs;
        if (!fs::is_directory(in_argument))
        {
            if (fs::exists(in_argument))
            {
                inputs.push_back(in_argument);
            }
            return inputs;
        }
        const std::set<std::string> skip = ReadSkipList(in_argument);
        for (const fs::directory_entry& entry : fs::directory_iterator(in_argument))
        {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || ("skip" == name) || ("README" == name))
            {
                continue;
            }
            if (skip.count(name))
            {
                std::printf("skipped %s\n", entry.path().c_str());
                ++io_skipped;
                continue;
            }
            inputs.push_back(entry.path());
        }
        std::sort(inputs.begin(), inputs.end());
        return inputs;
    }
}

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
    {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    int count = 0;
    int skipped = 0;
    for (int i = 1; i < argc; ++i)
    {
        for (const fs::path& input : InputsOf(argv[i], skipped))
        {
            std::ifstream file(input, std::ios::binary);
            const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
            // A copy of exactly the input's size, so that a read past its end
            // shows under the address sanitizer as it would while fuzzing.
            std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
            static std::uint8_t s_none = 0;
            const std::uint8_t* begin = data.empty() ? &s_none : data.data();
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(begin, data.size());
            ++count;
        }
    }
    std::printf("replayed %d inputs, skipped %d\n", count, skipped);
    return 0;
}
