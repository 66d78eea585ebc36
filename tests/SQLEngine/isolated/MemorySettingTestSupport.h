#ifndef VIREO_TESTS_MEMORYSETTINGTESTSUPPORT_H
#define VIREO_TESTS_MEMORYSETTINGTESTSUPPORT_H

#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "RUR/MemoryManager.h"
#include "Support/VireoSettingReader.h"

// The driver's memory settings of the programs that run one test source
// once per setting, which the memory manager reads once per process:
// "roomy" (limit 1024 MB), "tight" (limit 8 MB) or "memory" (strategy 1,
// nothing swapped), named by an environment variable.
namespace EngineTestHelpers
{
    inline std::string MemorySettingOf(const char* in_variable)
    {
        const char* mode = getenv(in_variable);
        return mode ? mode : "roomy";
    }

    // Sets the memory setting and a swap folder of its own before the
    // tests; removes the folder (empty by then) after them.
    class MemorySettingEnvironment : public ::testing::Environment
    {
    public:
        MemorySettingEnvironment(const char* in_variable, const std::string& in_folderPattern) :
            m_setting(MemorySettingOf(in_variable)),
            m_folderPattern(in_folderPattern)
        {
        }

        // A program of one setting, named here rather than by a variable.
        struct Fixed
        {
            std::string m_setting;
        };

        MemorySettingEnvironment(const Fixed& in_setting, const std::string& in_folderPattern) :
            m_setting(in_setting.m_setting),
            m_folderPattern(in_folderPattern)
        {
        }

        void SetUp() override
        {
            std::string folder = m_folderPattern;
            ASSERT_TRUE(mkdtemp(&folder[0]));
            m_folder = folder;
            Vireo::Support::VireoSettingReader::SetSetting("SWAPFILEPATH", m_folder, false);
            if ("memory" == m_setting)
            {
                Vireo::Support::VireoSettingReader::SetSetting("MemoryManagerStrategy", "1", false);
            }
            else
            {
                Vireo::Support::VireoSettingReader::SetSetting("MemoryManagerMemoryLimit",
                                                               ("tight" == m_setting) ? "8" : "1024", false);
            }
        }

        void TearDown() override
        {
            rmdir(m_folder.c_str());
        }

    private:
        const std::string m_setting;
        const std::string m_folderPattern;
        std::string m_folder;
    };

    // The memory manager made from the installed driver's settings says the
    // setting.
    inline void ExpectMemorySetting(const std::string& in_setting)
    {
        Vireo::RUR::MemoryManager* memory = Vireo::RUR::MemoryManager::GetInstance();
        if ("memory" == in_setting)
        {
            EXPECT_EQ(1u, memory->GetMemoryStrategy());
            EXPECT_FALSE(memory->CanSwap());
        }
        else
        {
            EXPECT_EQ(("tight" == in_setting ? 8ull : 1024ull) << 20, memory->GetMaximumMemorySize());
            EXPECT_TRUE(memory->CanSwap());
        }
    }
}

#endif
