#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace VireoTest
{
    // A fresh folder under TMPDIR (or /tmp), removed with all it holds when
    // the scope ends, also when a fatal assertion ends the test early.
    class ScratchFolder
    {
    public:
        explicit ScratchFolder(const char* in_prefix)
        {
            const char* const base = std::getenv("TMPDIR");
            std::string pattern = std::string((nullptr != base && '\0' != *base) ? base : "/tmp") + "/" +
                                  in_prefix + "-XXXXXX";
            if (nullptr != mkdtemp(&pattern[0]))
            {
                m_path = pattern;
            }
            else
            {
                ADD_FAILURE() << "cannot make " << pattern;
            }
        }

        ~ScratchFolder()
        {
            std::error_code ignored;
            if (!m_path.empty())
            {
                std::filesystem::remove_all(m_path, ignored);
            }
        }

        ScratchFolder(const ScratchFolder&) = delete;
        ScratchFolder& operator=(const ScratchFolder&) = delete;

        // Empty when the folder could not be made.
        const std::string& Path() const { return m_path; }

    private:
        std::string m_path;
    };
}
