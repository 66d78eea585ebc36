/*
 * Changes environment variables for one scope, saving what was there so that the destructor can
 * restore it.
 */
#pragma once

#include <stdlib.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace VireoTest
{
    // Sets variables for the scope (null: unset) and puts the old values back.
    class ScopedEnvironment
    {
    public:
        ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> in_values)
        {
            for (const auto& value : in_values)
            {
                const char* old = getenv(value.first);
                // Copies the old text, because the pointer from getenv may not survive the setenv
                // or unsetenv that follows. Name a variable once per list: a second entry would
                // save the value set by the first.
                m_saved[value.first] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
                if (value.second != nullptr)
                    setenv(value.first, value.second, 1);
                else
                    unsetenv(value.first);
            }
        }
        ScopedEnvironment(const ScopedEnvironment&) = delete;
        ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
        ~ScopedEnvironment()
        {
            for (const auto& saved : m_saved)
            {
                // No value means that the variable didn't exist before, which is not the same as
                // an empty one.
                if (saved.second)
                    setenv(saved.first.c_str(), saved.second->c_str(), 1);
                else
                    unsetenv(saved.first.c_str());
            }
        }

    private:
        std::map<std::string, std::optional<std::string>> m_saved;
    };
}
