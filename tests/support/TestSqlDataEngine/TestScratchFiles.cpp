/*
 * Gives a test its own swap folder and memory manager, and inspects the swap files made there. The
 * constructor saves the swap path setting, creates the folder, points the setting at it and
 * installs the manager; the destructor undoes this. Files that still have a name are listed from
 * the folder, while unlinked ones are found through the links in /proc/self/fd, which makes this
 * code depend on Linux.
 */
#include "support/TestSqlDataEngine/TestScratchFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "Support/VireoSettingReader.h"

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        const vireo_uint16 SWAP_STRATEGY = 2;
        const vireo_uint16 MEMORY_ONLY_STRATEGY = 1;
        const char* const SWAP_PATH_KEY = "SWAPFILEPATH";

        // The folder's entries other than "." and "..".
        std::vector<std::string> EntriesOf(const std::string& in_folder)
        {
            std::vector<std::string> names;
            DIR* folder = opendir(in_folder.c_str());
            // A folder that cannot be opened yields a null entry at once, so the result is an
            // empty list and not an error.
            while (dirent* entry = folder ? readdir(folder) : nullptr)
            {
                const std::string name = entry->d_name;
                if (("." != name) && (".." != name))
                {
                    names.push_back(name);
                }
            }
            if (folder)
            {
                closedir(folder);
            }
            return names;
        }
    }

    TestStrategyMemoryManager::TestStrategyMemoryManager(vireo_uint16 in_strategy,
                                                         vireo_uint32 in_maximumMemorySize) :
        TestRecordingMemoryManager(in_maximumMemorySize),
        m_strategy(in_strategy)
    {
    }

    vireo_uint16 TestStrategyMemoryManager::GetMemoryStrategy()
    {
        return m_strategy;
    }

    vireo_uint64 TestStrategyMemoryManager::ChooseBlockCount(vireo_uint64 in_count)
    {
        // Only strategy 2 grants the requested count: a request for 8 gives 8 under strategy 2,
        // and 0 under strategies 1 and 3.
        return (SWAP_STRATEGY == m_strategy) ? in_count : 0;
    }

    bool TestStrategyMemoryManager::CanSwap()
    {
        return MEMORY_ONLY_STRATEGY != m_strategy;
    }

    TestScratchFiles::TestScratchFiles(vireo_uint16 in_strategy, vireo_uint32 in_maximumMemorySize) :
        m_savedSwapPath(Support::VireoSettingReader::ReadSetting(SWAP_PATH_KEY)),
        m_manager(nullptr)
    {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/vireo-scratch-XXXXXX";
        if (nullptr == mkdtemp(pattern))
        {
            // Thrown before the setting or the manager is touched, because the destructor does not
            // run for an object whose constructor throws.
            throw std::runtime_error("mkdtemp failed");
        }
        m_folder = pattern;
        Support::VireoSettingReader::SetSetting(SWAP_PATH_KEY, m_folder);
        m_manager = new TestStrategyMemoryManager(in_strategy, in_maximumMemorySize);
        RUR::MemoryManager::SetInstance(m_manager);
    }

    TestScratchFiles::~TestScratchFiles()
    {
        RUR::MemoryManager::SetInstance(nullptr);
        Support::VireoSettingReader::SetSetting(SWAP_PATH_KEY, m_savedSwapPath);
        // The names are collected in full before the first unlink, so the folder is not changed
        // while it is being read. rmdir accepts only an empty folder, so it comes last.
        for (const std::string& name : EntriesOf(m_folder))
        {
            unlink((m_folder + "/" + name).c_str());
        }
        rmdir(m_folder.c_str());
    }

    std::vector<std::string> TestScratchFiles::NamedFiles() const
    {
        return EntriesOf(m_folder);
    }

    std::vector<TestSwapFile> TestScratchFiles::OpenSwapFiles() const
    {
        std::vector<TestSwapFile> files;
        // The closing slash keeps out a sibling folder whose name merely starts the same:
        // "/tmp/a/" does not match "/tmp/ab/x".
        const std::string prefix = m_folder + "/";
        const std::string fdFolder = "/proc/self/fd";
        for (const std::string& name : EntriesOf(fdFolder))
        {
            const std::string link = fdFolder + "/" + name;
            char target[4096];
            const ssize_t length = readlink(link.c_str(), target, sizeof(target) - 1);
            // The listing includes the descriptor that was reading the folder itself, which is
            // closed by now, so its link may no longer resolve and is skipped.
            if (length <= 0)
            {
                continue;
            }
            // readlink writes no terminating zero, so the string is built from the returned
            // length.
            const std::string path(target, static_cast<size_t>(length));
            if (0 != path.compare(0, prefix.size(), prefix))
            {
                continue;
            }
            struct stat status;
            // stat follows the link to the open file itself, so it gives the size even after the
            // file has lost its name.
            if (0 != stat(link.c_str(), &status))
            {
                continue;
            }
            files.push_back({ atoi(name.c_str()), path, static_cast<vireo_uint64>(status.st_size) });
        }
        // Sorted as numbers, so descriptor 9 comes before 10, which an ordering by name would
        // reverse.
        std::sort(files.begin(), files.end(),
                  [](const TestSwapFile& a, const TestSwapFile& b) { return a.m_descriptor < b.m_descriptor; });
        return files;
    }

    std::string TestScratchFiles::ReadSwapFile(const TestSwapFile& in_file)
    {
        const std::string link = "/proc/self/fd/" + std::to_string(in_file.m_descriptor);
        // Opening the link creates a separate file position starting at 0, whereas dup would share
        // the owner's position.
        const int descriptor = open(link.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
        {
            throw std::runtime_error("cannot open " + link);
        }
        std::string bytes;
        char buffer[65536];
        for (;;)
        {
            // A read may return less than the buffer holds, so only a result of 0 or below ends
            // the loop: 100000 bytes can arrive as 65536, then 34464, then 0.
            const ssize_t got = read(descriptor, buffer, sizeof(buffer));
            if (got <= 0)
            {
                break;
            }
            bytes.append(buffer, static_cast<size_t>(got));
        }
        close(descriptor);
        return bytes;
    }
}
}
