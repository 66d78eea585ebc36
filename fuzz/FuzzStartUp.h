#ifndef VIREO_FUZZ_FUZZSTARTUP_H
#define VIREO_FUZZ_FUZZSTARTUP_H

#include "Support/Platform.h"
#include "Support/VireoSettingReader.h"
#include "Support/vireo_wstring.h"

// The process-wide state the readers rely on, set up once the way the
// driver's start-up does: the platform, then the driver-manager and
// application encodings (the data-source encodings keep their defaults).
inline void FuzzStartUp()
{
    Vireo::Support::Platform::InitializePlatform(false, Vireo::Support::Platform::DRIVER);
    Vireo::Support::vireo_wstring::SetDriverManagerEncoding(
        Vireo::Support::VireoSettingReader::GetDriverManagerEncoding());
    Vireo::Support::vireo_wstring::InitializeAppCharEncoding();
}

#endif
