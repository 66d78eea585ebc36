// Wide connects whose completed connection string is about as long as a
// SQLSMALLINT length can tell, through unixODBC against the emulator, with
// and without an output buffer and a length pointer. A string whose length
// the pointer cannot hold is refused before the connect in the driver's
// words; the conversion layer's "cannot be converted from i to s" came out
// before. Without a length pointer every one connects.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "VozoroEmulator.h"
#include "Vozoro/isolated/UnixOdbcDsnConnectFixture.h"

namespace
{
    constexpr SQLSMALLINT OUT_CHARACTERS = 4096;
    constexpr SQLWCHAR SENTINEL = 0xBEEF;
    constexpr SQLSMALLINT LENGTH_SENTINEL = -7;
    constexpr std::size_t LONGEST = std::numeric_limits<SQLSMALLINT>::max();

    // ASCII text as SQLWCHAR units, terminated.
    std::vector<SQLWCHAR> Wide(const std::string& in_text)
    {
        std::vector<SQLWCHAR> wide(in_text.begin(), in_text.end());
        wide.push_back(0);
        return wide;
    }

    class UnixOdbcWideConnectTest : public VozoroTestHelpers::UnixOdbcDsnConnectFixture
    {
    protected:
        static void SetUpTestSuite() { SetUpIniFolder("vireo-tq-wide", ""); }

        // A connection string of in_length characters that the driver gives
        // back as long: each key once, written KEY=value;.
        static std::string OfLength(std::size_t in_length)
        {
            const std::string base = ConnectionText("Zpad=");
            const std::string::size_type padAt = base.find("Zpad=") + 5;
            return base.substr(0, padAt) + std::string(in_length - base.size(), 'p') + base.substr(padAt);
        }
    };

    TEST_F(UnixOdbcWideConnectTest, AnOutputStringPastASqlSmallintLengthIsRefusedInTheDriversWords)
    {
        const struct
        {
            const char* m_name;
            bool m_buffer;
            bool m_lengthPointer;
        } forms[] = {
            { "neither", false, false },
            { "an output buffer", true, false },
            { "a length pointer", false, true },
            { "both", true, true },
        };
        for (const std::size_t length : { LONGEST, LONGEST + 1, std::size_t(70000) })
        {
            const std::string text = OfLength(length);
            ASSERT_EQ(length, text.size());
            const std::vector<SQLWCHAR> in = Wide(text);
            for (const auto& form : forms)
            {
                SCOPED_TRACE(std::to_string(length) + " characters with " + form.m_name);
                ASSERT_NO_FATAL_FAILURE(ResetEmulator());
                std::vector<SQLWCHAR> out(OUT_CHARACTERS + 8, SENTINEL);
                SQLSMALLINT outLength = LENGTH_SENTINEL;
                SQLDisconnect(m_dbc);
                const SQLRETURN rc = SQLDriverConnectW(
                    m_dbc, nullptr, const_cast<SQLWCHAR*>(in.data()), SQL_NTS, form.m_buffer ? out.data() : nullptr,
                    form.m_buffer ? OUT_CHARACTERS : 0, form.m_lengthPointer ? &outLength : nullptr,
                    SQL_DRIVER_NOPROMPT);
                for (std::size_t i = OUT_CHARACTERS; i < out.size(); ++i)
                {
                    ASSERT_EQ(SENTINEL, out[i]) << "written past the buffer at " << i;
                }
                if (form.m_lengthPointer && (LONGEST < length))
                {
                    EXPECT_EQ(SQL_ERROR, rc);
                    EXPECT_EQ("HY090: [Vireo][ODBC] (663) The text to return is " + std::to_string(length) +
                                  " characters long, more than the 32767 characters that its length argument, a "
                                  "SQLSMALLINT, can tell.",
                              Diagnostic());
                    EXPECT_EQ(LENGTH_SENTINEL, outLength);
                    EXPECT_EQ(SENTINEL, out[0]) << "nothing written";
                    EXPECT_EQ(std::vector<std::string>(), Requests()) << "refused before the connect";
                    continue;
                }
                EXPECT_EQ(form.m_buffer ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS, rc) << Diagnostic();
                EXPECT_FALSE(Requests().empty()) << "connected";
                if (form.m_buffer)
                {
                    // As much as fits, the driver first (the keys follow
                    // in the driver's order), and the terminator.
                    const std::vector<SQLWCHAR> driver = Wide(text.substr(0, text.find(';') + 1));
                    EXPECT_TRUE(std::equal(driver.begin(), driver.end() - 1, out.begin()));
                    EXPECT_EQ(out.begin() + OUT_CHARACTERS - 1, std::find(out.begin(), out.end(), SQLWCHAR(0)));
                    EXPECT_EQ(0U, Diagnostic().find("01004: ")) << Diagnostic();
                }
                EXPECT_EQ(form.m_lengthPointer ? static_cast<SQLSMALLINT>(length) : LENGTH_SENTINEL, outLength);
            }
        }
    }
}
