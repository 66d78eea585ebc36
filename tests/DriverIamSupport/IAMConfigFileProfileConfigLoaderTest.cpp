/*
 * Feeds short INI texts to the loader through a file in a temporary folder and compares the
 * resulting profile map, then goes the other way by persisting profiles and comparing the written
 * text exactly. SectionsOf reduces a loader to plain string maps, so a table row can state its
 * expectation as a literal. The file has to be written before Load is called, since Load is what
 * reads it and rebuilds the map. The flag given to the constructor decides the header form that
 * PersistProfiles writes, while reading accepts both forms.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <string>

#include "DriverIamSupport/IAMConfigFileProfileConfigLoader.h"
#include "Support/Files/FileTestHelpers.h"

using namespace Vireo::DriverIamSupport;

namespace
{
    using Pairs = std::map<std::string, std::string>;
    using Sections = std::map<std::string, Pairs>;

    // Also checks that a profile's map key equals the name stored inside it, so the tests that use
    // this helper cover that rule without stating it.
    Sections SectionsOf(const IAMProfileConfigLoader& in_loader)
    {
        Sections sections;
        for (const auto& profile : in_loader.GetProfiles())
        {
            EXPECT_EQ(profile.first, profile.second.m_name);
            sections[profile.first] = profile.second.m_allKeyValPairs;
        }
        return sections;
    }
}

TEST(IAMConfigFileProfileConfigLoaderTest, FileTextGivesProfiles)
{
    // The name rows pin an order of steps: trim, then remove "profile " with its one blank.
    // "[profile  dev]" therefore keeps the second blank and gives " dev", since no second trim
    // follows. "[profile ]" is trimmed to "profile" first, no longer holds the prefix and stays as
    // the name. For keys, 'a=b=c' splits at the first '=', giving "b=c", while the doubled '=' in
    // 'a==b' does not become part of the value.
    const struct
    {
        const char* m_name;
        const char* m_text;
        // An empty map stands for two expectations at once: no profiles, and a Load that returns
        // false.
        Sections m_expected;
    } rows[] = {
        { "blanks around '='", "[default]\naws_access_key_id = AKID \naws_secret_access_key =  S \n",
          { { "default", { { "aws_access_key_id", "AKID" }, { "aws_secret_access_key", "S" } } } } },
        { "keys lower-cased, values keep case", "[Dev]\nAWS_Region = EU-West-1\n",
          { { "Dev", { { "aws_region", "EU-West-1" } } } } },
        { "prefix removed", "[profile dev]\nk=1\n", { { "dev", { { "k", "1" } } } } },
        { "blanks trimmed before the prefix", "[ profile dev ]\nk=1\n", { { "dev", { { "k", "1" } } } } },
        { "two blanks keep one", "[profile  dev]\nk=1\n", { { " dev", { { "k", "1" } } } } },
        { "prefix removed anywhere", "[my profile x]\nk=1\n", { { "my x", { { "k", "1" } } } } },
        { "the bare prefix", "[profile ]\nk=1\n", { { "profile", { { "k", "1" } } } } },
        { "text after ']' ignored", "[s] trailing\nk=1\n", { { "s", { { "k", "1" } } } } },
        { "']' before '['", "]x[ab\nk=1\n", { { "ab", { { "k", "1" } } } } },
        { "section without keys not stored", "[a]\n[b]\nk=1\n", { { "b", { { "k", "1" } } } } },
        { "empty-named section discarded", "[ ]\nk=1\n[c]\nm=2\n", { { "c", { { "m", "2" } } } } },
        { "empty-named section ends the one before", "[a]\nx=1\n[ ]\nk=1\n", { { "a", { { "x", "1" } } } } },
        { "[] ends the section before", "[a]\nx=1\n[]\nk=1\n[c]\nm=2\n",
          { { "a", { { "x", "1" } } }, { "c", { { "m", "2" } } } } },
        { "two-character lines skipped", "[s]\na=\nb=1\n", { { "s", { { "b", "1" } } } } },
        { "'a==b'", "[s]\na==b\n", { { "s", { { "a", "b" } } } } },
        { "'a=b=c'", "[s]\na=b=c\n", { { "s", { { "a", "b=c" } } } } },
        { "no key or no value", "[s]\nab=\n=ab\nk=1\n", { { "s", { { "k", "1" } } } } },
        { "same section twice", "[s]\na=1\nb=2\n[s]\nc=3\n", { { "s", { { "c", "3" } } } } },
        { "CR LF line ends", "[s]\r\na = 1\r\nb=2\r\n", { { "s", { { "a", "1" }, { "b", "2" } } } } },
        { "'#' is part of a value", "[s]\na = x # note\n", { { "s", { { "a", "x # note" } } } } },
        { "no comment syntax", "[s]\n# c = d\n;x\n", { { "s", { { "# c", "d" } } } } },
        { "keys before the first header ignored", "k=1\n[s]\nm=2\n", { { "s", { { "m", "2" } } } } },
        { "a line with '=' and brackets is a header", "[s]\na=1\nb=[x]\nc=2\n",
          { { "s", { { "a", "1" } } }, { "x", { { "c", "2" } } } } },
        { "last line without newline", "[s]\na=1", { { "s", { { "a", "1" } } } } },
        { "no header", "a=1\nb=2\n", {} },
        { "empty file", "", {} },
    };
    FileTestHelpers::TempDir dir;
    const std::string path = dir.Path("config");
    // The rows share one path, each replacing the text of the row before, and a new loader per row
    // keeps profiles from carrying over.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        FileTestHelpers::WriteFileText(path, row.m_text);
        IAMConfigFileProfileConfigLoader loader(path, true);
        // Load reports whether it stored a profile, not whether the file could be opened: the
        // "empty file" and "no header" rows have a readable file and still expect false.
        EXPECT_EQ(!row.m_expected.empty(), loader.Load());
        EXPECT_EQ(row.m_expected, SectionsOf(loader));
    }
}

// Covers the keys that are copied into typed fields, and what happens when a credential pair is
// incomplete.
TEST(IAMConfigFileProfileConfigLoaderTest, InterpretedKeysFillTheProfileFields)
{
    FileTestHelpers::TempDir dir;
    const std::string path = dir.Path("credentials");
    FileTestHelpers::WriteFileText(path,
                                   "[full]\n"
                                   "aws_access_key_id=AKID\naws_secret_access_key=S\naws_session_token=T\n"
                                   "region=eu-west-1\nrole_arn=arn:r\nsource_profile=base\n"
                                   "credential_process=run me\ncredential_source=Ec2InstanceMetadata\n"
                                   "[secret-only]\naws_secret_access_key=S\n");
    IAMConfigFileProfileConfigLoader loader(path, false);
    // Stops here on failure, because the at() calls below would throw on a missing profile.
    ASSERT_TRUE(loader.Load());
    const IAMProfile& full = loader.GetProfiles().at("full");
    EXPECT_EQ(Aws::Auth::AWSCredentials("AKID", "S", "T"), full.m_awsCredentials);
    // The file gives no expiration, so the credentials carry the largest date and do not count as
    // expiring.
    EXPECT_EQ(Aws::Utils::DateTime::Max(), full.m_awsCredentials.GetExpiration());
    EXPECT_EQ("eu-west-1", full.m_region);
    EXPECT_EQ("arn:r", full.m_roleArn);
    EXPECT_EQ("base", full.m_sourceProfile);
    EXPECT_EQ("run me", full.m_credentialProcess);
    EXPECT_EQ("Ec2InstanceMetadata", full.m_credentialSource);
    // Interpreted keys stay in the raw map as well: three credential keys, region, role_arn,
    // source_profile and the two credential_ keys make eight.
    EXPECT_EQ(8u, full.m_allKeyValPairs.size());

    // A secret without an access key id fills neither credential field, yet the raw map still
    // holds it. Code that needs to see a half-written pair has to look there.
    const IAMProfile& secretOnly = loader.GetProfiles().at("secret-only");
    EXPECT_EQ("", secretOnly.m_awsCredentials.GetAWSAccessKeyId());
    EXPECT_EQ("", secretOnly.m_awsCredentials.GetAWSSecretKey());
    EXPECT_EQ("S", secretOnly.m_allKeyValPairs.at("aws_secret_access_key"));
}

TEST(IAMConfigFileProfileConfigLoaderTest, MissingFileYieldsNothingAndLoadRebuildsTheMap)
{
    FileTestHelpers::TempDir dir;
    const std::string path = dir.Path("config");
    // One loader goes through all three states of the file, missing, present and removed, so
    // leftovers of an earlier Load would show.
    IAMConfigFileProfileConfigLoader loader(path, true);
    EXPECT_FALSE(loader.Load());
    EXPECT_TRUE(loader.GetProfiles().empty());

    FileTestHelpers::WriteFileText(path, "[a]\nk=1\n");
    EXPECT_TRUE(loader.Load());
    EXPECT_EQ(1u, loader.GetProfiles().size());
    ASSERT_EQ(0, std::remove(path.c_str()));
    // A Load that fails must also drop the profiles of the one before; otherwise a caller would go
    // on using entries of a deleted file.
    EXPECT_FALSE(loader.Load());
    EXPECT_TRUE(loader.GetProfiles().empty());
}

TEST(IAMConfigFileProfileConfigLoaderTest, PersistWritesNameOrderWithThePrefixAndLoadsBack)
{
    FileTestHelpers::TempDir dir;
    const std::string path = dir.Path("config");
    // "b" is put in before "a", but the map sorts by name, which is why the expected text starts
    // with "a".
    std::map<std::string, IAMProfile> profiles;
    IAMProfile b;
    b.m_name = "b";
    b.m_roleArn = "arn:r";
    b.m_sourceProfile = "a";
    // This field and the plugin_name pair below are set to show that persisting leaves them out.
    b.m_credentialProcess = "not written";
    profiles["b"] = b;
    IAMProfile a;
    a.m_name = "a";
    a.m_awsCredentials = Aws::Auth::AWSCredentials("AKID", "S", "T");
    a.m_region = "us-west-2";
    a.m_credentialSource = "Environment";
    a.m_allKeyValPairs["plugin_name"] = "not written";
    profiles["a"] = a;

    const struct
    {
        bool m_prefix;
        const char* m_header;
    } rows[] = { { true, "[profile " }, { false, "[" } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_header);
        IAMConfigFileProfileConfigLoader writer(path, row.m_prefix);
        ASSERT_TRUE(writer.PersistProfiles(profiles));
        // Persisting also hands the profiles to the writer itself, without a Load.
        EXPECT_EQ(2u, writer.GetProfiles().size());
        const std::string h = row.m_header;
        // The two key lines are written even when empty, as for "b", while an empty token, region,
        // role, source profile or credential source gives no line. A blank line closes each
        // section.
        EXPECT_EQ(h + "a]\naws_access_key_id=AKID\naws_secret_access_key=S\naws_session_token=T\n"
                      "region=us-west-2\ncredential_source=Environment\n\n" +
                      h + "b]\naws_access_key_id=\naws_secret_access_key=\nrole_arn=arn:r\nsource_profile=a\n\n",
                  FileTestHelpers::ReadFileText(path));

        // The reader gets the opposite flag on purpose: "[profile a]" and "[a]" must both load as
        // "a", whatever the flag says.
        IAMConfigFileProfileConfigLoader reader(path, !row.m_prefix);
        ASSERT_TRUE(reader.Load());
        const IAMProfile& readA = reader.GetProfiles().at("a");
        EXPECT_EQ(a.m_awsCredentials, readA.m_awsCredentials);
        EXPECT_EQ("us-west-2", readA.m_region);
        EXPECT_EQ("Environment", readA.m_credentialSource);
        const IAMProfile& readB = reader.GetProfiles().at("b");
        EXPECT_EQ("arn:r", readB.m_roleArn);
        EXPECT_EQ("a", readB.m_sourceProfile);
        EXPECT_EQ("", readB.m_credentialProcess);
    }
}

TEST(IAMConfigFileProfileConfigLoaderTest, UnwritableFileLeavesTheProfilesAsTheyWere)
{
    FileTestHelpers::TempDir dir;
    const std::string path = dir.Path("config");
    FileTestHelpers::WriteFileText(path, "[kept]\nk=1\n");
    IAMConfigFileProfileConfigLoader loader(path, true);
    ASSERT_TRUE(loader.Load());
    // A folder in the file's place cannot be opened for writing.
    ASSERT_EQ(0, std::remove(path.c_str()));
    ASSERT_EQ(0, mkdir(path.c_str(), 0700));
    std::map<std::string, IAMProfile> other;
    // Indexing creates the entry, so the rejected map differs from the loaded one in its single
    // name.
    other["new"].m_name = "new";
    EXPECT_FALSE(loader.PersistProfiles(other));
    // The map may be replaced only once the file could be opened, so the failed call leaves "kept"
    // in place and "new" out.
    ASSERT_EQ(1u, loader.GetProfiles().size());
    EXPECT_EQ(1u, loader.GetProfiles().count("kept"));
}
