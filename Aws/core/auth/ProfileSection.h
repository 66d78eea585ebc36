#pragma once

// Reading the shared profile files, for the providers that take a profile.

#include <aws/core/utils/memory/stl/AWSString.h>

namespace Aws
{
namespace Auth
{
namespace ProfileSection
{
    enum class SectionResult
    {
        Found,
        NoSection,
        NoFile
    };

    // The key = value pairs of one "[section]" of an INI-style file, keys in
    // lower case.
    SectionResult Read(const Aws::String& in_path, const Aws::String& in_section,
                       Aws::Map<Aws::String, Aws::String>& out_values);

    // The section name of a profile in the config file: "default" or "profile <name>".
    Aws::String ConfigSectionName(const Aws::String& in_profile);

    // in_profile when not empty, else "AWS_DEFAULT_PROFILE", else "AWS_PROFILE",
    // else "default".
    Aws::String ProfileName(const char* in_profile);
}
}
}
