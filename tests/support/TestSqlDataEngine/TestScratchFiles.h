#ifndef VIREO_TESTS_TESTSCRATCHFILES_H
#define VIREO_TESTS_TESTSCRATCHFILES_H

#include <string>
#include <vector>

#include "support/TestSqlDataEngine/TestRecordingMemoryManager.h"

// Scratch files of one test: a swap folder of its own (mkdtemp) named by
// "SWAPFILEPATH", and a memory manager of a chosen strategy installed as the
// process's, so that the scratch-file factory hands out memory files
// (strategy 1) or swap files there (2 and 3). Swap files lose their names
// at once, so they are found through the process's open descriptors.
namespace Vireo
{
namespace TestSqlEngine
{
    // The recording manager answering a fixed memory strategy.
    class TestStrategyMemoryManager : public TestRecordingMemoryManager
    {
    public:
        TestStrategyMemoryManager(vireo_uint16 in_strategy, vireo_uint32 in_maximumMemorySize);

        vireo_uint16 GetMemoryStrategy() override;
        vireo_uint64 ChooseBlockCount(vireo_uint64 in_count) override;
        bool CanSwap() override;

    private:
        vireo_uint16 m_strategy;
    };

    // An open swap file of the process: its descriptor, the path the
    // descriptor names (ending in " (deleted)"), and its size.
    struct TestSwapFile
    {
        int m_descriptor;
        std::string m_path;
        vireo_uint64 m_size;
    };

    // For its lifetime: the folder, the setting pointing at it and the
    // manager (replacing, and deleting, any installed one). At the end the
    // manager is removed (the next GetInstance makes the driver's again),
    // the setting restored and the folder removed with whatever it holds.
    class TestScratchFiles
    {
    public:
        explicit TestScratchFiles(vireo_uint16 in_strategy, vireo_uint32 in_maximumMemorySize = 1u << 30);

        ~TestScratchFiles();

        const std::string& GetFolder() const
        {
            return m_folder;
        }

        // The names in the folder: none while every swap file lost its name
        // at creation.
        std::vector<std::string> NamedFiles() const;

        // The swap files of this folder that the process holds open, by
        // descriptor.
        std::vector<TestSwapFile> OpenSwapFiles() const;

        // Every byte of an open swap file, read through a descriptor of its
        // own, so that the owner's position does not move.
        static std::string ReadSwapFile(const TestSwapFile& in_file);

    private:
        TestScratchFiles(const TestScratchFiles&) = delete;
        TestScratchFiles& operator=(const TestScratchFiles&) = delete;

        std::string m_folder;
        std::string m_savedSwapPath;
        TestStrategyMemoryManager* m_manager;
    };
}
}

#endif
