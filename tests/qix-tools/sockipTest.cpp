/*
 * Tests address lookup, address classification, the IP value type and the fd_set helpers from
 * tools.h. Tables of literals cover the address calls, while the lookups of localhost accept
 * whatever number of addresses the resolver returns. Output buffers are filled with a marker
 * beforehand, so a write past the given size shows up. The descriptor set tests choose numbers
 * that hold for both 32 and 64 bit words, because the helpers work on whole words.
 */
#include "tools.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "SockLayerFixture.h"

using namespace Vireo;

namespace
{
    class HostAddressTest : public SockLayerTest
    {
    };

    TEST_F(HostAddressTest, HostIpsOfLiteralsAndBadArguments)
    {
        const struct
        {
            const char* name;
            const char* host;
            int port;
            unsigned size;
            unsigned max;
            int result;
            int error;
            const char* text;
        } cases[] = {
            { "mapped literal", "::ffff:10.0.0.1", 0, 46, 1, 1, 0, "::ffff:10.0.0.1" },
            { "literal, any maximum", "127.0.0.1", 80, 46, 0, 1, 0, "127.0.0.1" },
            { "normalised", "0:0:0:0:0:0:0:1", 80, 46, 1, 1, 0, "::1" },
            { "port too large", "127.0.0.1", 70000, 46, 1, -1, EINVAL, nullptr },
            { "no room", "127.0.0.1", 0, 0, 1, -1, EINVAL, nullptr },
            { "null host", nullptr, 0, 46, 1, 0, 0, "" },
            { "empty host", "", 0, 46, 1, 0, 0, "" },
            // The caller's size holds for literals too.
            { "literal too long", "127.0.0.1", 0, 9, 1, 1, ENOBUFS, "" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            char out[64];
            memset(out, 'S', sizeof(out));
            // A value no call would leave behind, so an expected 0 proves that host_ips resets
            // errno itself.
            errno = -12345;
            EXPECT_EQ(c.result, host_ips(c.host, c.port, out, c.size, c.max));
            EXPECT_EQ(c.error, errno);
            if (c.text)
            {
                EXPECT_STREQ(c.text, out);
            }
            // Everything from the given size onwards must still hold the marker. With size 0 the
            // check starts at index 1, leaving the first byte unchecked.
            for (size_t i = (c.size ? c.size : 1); i < sizeof(out); ++i)
            {
                ASSERT_EQ('S', out[i]) << i;
            }
        }
        EXPECT_EQ(-1, host_ips("127.0.0.1", 0, nullptr, 46, 1));
    }

    TEST_F(HostAddressTest, HostIpsOfANameCountsDroppedAddresses)
    {
        char all[512];
        const int count = host_ips("localhost", 0, all, sizeof(all), 99);
        ASSERT_GE(count, 1) << "the resolver does not know localhost";
        ASSERT_EQ(0, errno);
        // Addresses are separated by a space, so the text up to the first one is the first
        // address; with a single address it is the whole text.
        const std::string first = std::string(all).substr(0, std::string(all).find(' '));

        // Room for the first address only: the rest are walked and dropped.
        char out[64];
        memset(out, 'S', sizeof(out));
        const unsigned size = static_cast<unsigned>(first.size() + 1);
        errno = 0;
        EXPECT_EQ(count, host_ips("localhost", 0, out, size, 99));
        EXPECT_EQ(first, out);
        EXPECT_EQ((count > 1) ? ENOBUFS : 0, errno);
        EXPECT_EQ('S', out[size]);

        // A maximum of 0 yields nothing for a name, whereas a literal is still returned with that
        // maximum.
        EXPECT_EQ(0, host_ips("localhost", 0, out, sizeof(out), 0));
        EXPECT_STREQ("", out);
    }

    TEST_F(HostAddressTest, AddressTypes)
    {
        const struct
        {
            const char* text;
            IP_TYPE type;
            const char* normalised;
        } cases[] = {
            { "192.168.1.1", IP_TYPE_V4, "192.168.1.1" },
            { "::ffff:192.168.1.1", IP_TYPE_V4_IN_V6, "192.168.1.1" },
            { "::1", IP_TYPE_V6, "::1" },
            { "FE80::0001", IP_TYPE_V6, "fe80::1" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.text);
            // The preset text shows that the output is really replaced. A mapped address loses its
            // "::ffff:" prefix, and IPv6 comes back compressed and in lower case.
            char out[SOCK_IP_SIZE] = "junk";
            EXPECT_EQ(c.type, ip_type(c.text, out));
            EXPECT_STREQ(c.normalised, out);
        }
        char resolved[SOCK_IP_SIZE];
        EXPECT_NE(IP_TYPE_NONE, ip_type("localhost", resolved));
        // The name may resolve to either loopback address, so only the property common to both is
        // checked.
        EXPECT_TRUE(is_local(resolved)) << resolved;
        EXPECT_EQ(IP_TYPE_V6, ip_type("::1", nullptr));
        EXPECT_EQ(IP_TYPE_V4_IN_V6, ip_type("::ffff:1.2.3.4", nullptr));
    }

    TEST(AddressPredicateTest, LocalAndGroupAddresses)
    {
        const struct
        {
            const char* text;
            bool local;
            bool group;
        } cases[] = {
            { "127.0.0.1", true, false },  { "::1", true, false },
            { "127.0.0.2", false, false }, { "localhost", false, false },
            { "239.1.2.3", false, true },  { "224.0.0.0", false, true },
            { "223.255.255.255", false, false }, { "240.0.0.1", false, false },
            { "10.1.2.3", false, false },  { "ff02::1", false, true },
            { "fec0::1", false, false },   { "not an address", false, false },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(c.local, is_local(c.text));
            EXPECT_EQ(c.group, is_mucast(c.text));
        }
    }

    TEST_F(HostAddressTest, IpValueValidation)
    {
        // Invalid holds no zero byte, so it is not a C string and has to be compared with memcmp,
        // as below.
        for (unsigned char byte : IP::Invalid.ip)
        {
            ASSERT_EQ(0xCD, byte);
        }
        EXPECT_STREQ("1.2.3.4", IP::FromIP("1.2.3.4", true, IP_TYPE_V4).ip);
        // IP_TYPE_NONE as the allowed type sets no restriction, while a specific type that does
        // not match throws when the second argument is true.
        EXPECT_STREQ("1.2.3.4", IP::FromIP("1.2.3.4", true, IP_TYPE_NONE).ip);
        EXPECT_STREQ("::1", IP::FromIP("::1", true, IP_TYPE_V6).ip);
        try
        {
            IP::FromIP("1.2.3.4", true, IP_TYPE_V6);
            FAIL() << "no exception";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ("Invalid address for expected type!", e.what());
        }

        char unterminated[SOCK_IP_SIZE];
        // Fills the whole array and leaves no terminator. With false as second argument this gives
        // Invalid, with true an exception.
        memset(unterminated, '1', sizeof(unterminated));
        const IP invalid = IP::FromHostnameOrIP(unterminated, false, IP_TYPE_NONE);
        EXPECT_EQ(0, memcmp(IP::Invalid.ip, invalid.ip, sizeof(invalid.ip)));
        EXPECT_EQ(IP_TYPE_NONE, invalid.GetType(nullptr));
        try
        {
            IP::FromHostnameOrIP(unterminated, true, IP_TYPE_NONE);
            FAIL() << "no exception";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ("Invalid address! Either not null terminated, or too long.", e.what());
        }

        IP normalised;
        // FromIP keeps the mapped form and its type; the plain IPv4 text appears only in the
        // output of GetType.
        EXPECT_EQ(IP_TYPE_V4_IN_V6,
                  IP::FromIP("::ffff:10.0.0.1", false, IP_TYPE_NONE).GetType(&normalised));
        EXPECT_STREQ("10.0.0.1", normalised.ip);
    }

    TEST(IpValueDeathTest, AnAllowedTypeAboveThreeEndsTheProcess)
    {
        // An allowed type out of range ends the process instead of throwing, even though
        // exceptions are asked for.
        EXPECT_DEATH(IP::FromHostnameOrIP("1.2.3.4", true, static_cast<IP_TYPE>(4)),
                     "Invalid in_allowedTypes=4!");
    }

    class DescriptorSetTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            FD_ZERO(&m_set);
            // With 32 bit words these fall into words 0, 1 and 2, with 64 bit words into 0, 0 and
            // 1.
            for (int fd : { 3, 40, 65 })
            {
                FD_SET(fd, &m_set);
            }
        }

        std::vector<int> Listed(int in_count) const
        {
            fd_vec out;
            const int count = get_fds(&m_set, in_count, &out);
            EXPECT_EQ(count, out.count);
            return std::vector<int>(out.fds, out.fds + out.count);
        }

        fd_set m_set;
    };

    TEST_F(DescriptorSetTest, ListingCoversWholeWords)
    {
        EXPECT_EQ((std::vector<int> { 3, 40, 65 }), Listed(66));
        // A count of 33 is rounded up to 64 on both widths, so 40 is listed although it lies
        // beyond the count, and 65 is not.
        EXPECT_EQ((std::vector<int> { 3, 40 }), Listed(33));
        // A count of 0 or below lists the whole set.
        EXPECT_EQ((std::vector<int> { 3, 40, 65 }), Listed(0));
        // 127 is the top bit of a word on both widths.
        FD_SET(127, &m_set);
        FD_SET(FD_SETSIZE - 1, &m_set);
        EXPECT_EQ((std::vector<int> { 3, 40, 65, 127, FD_SETSIZE - 1 }), Listed(-1));
        EXPECT_EQ((std::vector<int> { 3, 40, 65, 127 }), Listed(128));
    }

    TEST_F(DescriptorSetTest, ClearingAndAtomicBits)
    {
        fd_set all;
        memset(&all, 0xFF, sizeof(all));
        // Removes from the last argument every descriptor present in the first. As it started
        // full, it must end as the exact complement of m_set.
        clr_fds(&m_set, FD_SETSIZE, &all);
        for (int fd = 0; fd < FD_SETSIZE; ++fd)
        {
            ASSERT_EQ(!FD_ISSET(fd, &m_set), !!FD_ISSET(fd, &all)) << fd;
        }

        fd_set other;
        FD_ZERO(&other);
        EXPECT_EQ(0, sync_fd_set(65, &other));
        // The result tells about the whole word, not the single bit: 70 was clear, but 65 in the
        // same word makes it nonzero.
        EXPECT_NE(0, sync_fd_set(70, &other));
        EXPECT_NE(0, sync_fd_clr(70, &other));
        EXPECT_TRUE(FD_ISSET(65, &other));
        EXPECT_FALSE(FD_ISSET(70, &other));
        FD_SET(3, &other);
        // Only the first word for a count of 0.
        sync_clr_fds(&m_set, 0, &other);
        EXPECT_FALSE(FD_ISSET(3, &other));
        // Descriptor 65 lies beyond the first word on both widths, so it survives the count of 0
        // and goes only with the count of 66.
        EXPECT_EQ(8 * sizeof(fd_mask) <= 65, FD_ISSET(65, &other) != 0);
        sync_clr_fds(&m_set, 66, &other);
        EXPECT_FALSE(FD_ISSET(65, &other));
    }
}
