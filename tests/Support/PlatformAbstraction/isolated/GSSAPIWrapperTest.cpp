// Runs with LD_LIBRARY_PATH on a folder where "libgssapi_krb5.so.2.2" lacks
// gss_inquire_context and "libgssapi_krb5.so.2" is a complete stand-in.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>

#include "Support/GSSAPIWrapper.h"

using namespace Vireo::Support;

namespace
{
    // Whether the complete stand-in is mapped in the process now.
    bool StandInLoaded()
    {
        void* const handle = dlopen("libgssapi_krb5.so.2", RTLD_NOW | RTLD_NOLOAD);
        if (nullptr == handle)
        {
            return false;
        }
        const bool isStandIn = (nullptr != dlsym(handle, "fake_gss_load_count"));
        dlclose(handle);
        return isStandIn;
    }

    bool IncompleteLoaded()
    {
        void* const handle = dlopen("libgssapi_krb5.so.2.2", RTLD_NOW | RTLD_NOLOAD);
        if (nullptr != handle)
        {
            dlclose(handle);
        }
        return nullptr != handle;
    }
}

TEST(GSSAPIWrapper, LoadsOnFirstCallFallsBackAndReloadsAfterUnload)
{
    {
        GSSAPIWrapper untouched;
    }
    EXPECT_FALSE(StandInLoaded());

    GSSAPIWrapper wrapper;
    EXPECT_FALSE(StandInLoaded());
    EXPECT_EQ("Major: 0 Minor: 0", wrapper.GetErrorMessage(0, 0).GetAsUTF8());
    EXPECT_FALSE(StandInLoaded());

    OM_uint32 minor = 0;
    gss_buffer_desc buffer = GSS_C_EMPTY_BUFFER;
    EXPECT_EQ(static_cast<OM_uint32>(GSS_S_COMPLETE), wrapper.gss_release_buffer(&minor, &buffer));
    // The first candidate lacks an entry point: closed again, the second used.
    EXPECT_TRUE(StandInLoaded());
    EXPECT_FALSE(IncompleteLoaded());

    wrapper.Unload();
    EXPECT_FALSE(StandInLoaded());
    EXPECT_EQ(static_cast<OM_uint32>(GSS_S_COMPLETE), wrapper.gss_release_buffer(&minor, &buffer));
    EXPECT_TRUE(StandInLoaded());
}

TEST(GSSAPIWrapper, ErrorMessageSections)
{
    GSSAPIWrapper wrapper;
    const struct
    {
        OM_uint32 m_major;
        OM_uint32 m_minor;
        const char* m_text;
    } cases[] = {
        { 0x000D0000U, 5,
          "Routine Error: \ngss 851968 from full\n"
          "Mechanism Info: \nmech five a\nmech five b\nMajor: 851968 Minor: 5" },
        { 0x00000002U, 0, "Supplementary Info: \ngss 2 from full\nMajor: 2 Minor: 0" },
        { 0x01000000U, 0, "Calling Error: \ngss 16777216 from full\nMajor: 16777216 Minor: 0" },
        { 0, 0xBAD,
          "Mechanism Info: \nError retrieving GSS error message.\nMajor: 0 Minor: 2989" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_text);
        EXPECT_EQ(c.m_text, wrapper.GetErrorMessage(c.m_major, c.m_minor).GetAsUTF8());
    }
}
