// Runs with LD_LIBRARY_PATH on the folder of the stand-in GSS-API libraries:
// the first candidate lacks an entry point, so the complete scripted one
// ("libgssapi_krb5.so.2") serves every call.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/Files/FileTestHelpers.h"
#include "Support/GSSAPIWrapper.h"
#include "Support/VireoCredentialFactory.h"
#include "Support/VireoLocalCredentials.h"
#include "Support/VireoSecurity.h"
#include "Support/VireoSecurityContext.h"

using namespace Vireo::Support;
using FileTestHelpers::ThrownBy;

namespace
{
    // The stand-in's script and record.
    struct FakeGss
    {
        void (*reset)();
        void (*scriptInit)(OM_uint32, OM_uint32, const char*);
        void (*scriptAccept)(OM_uint32, const char*);
        void (*failNext)(const char*, OM_uint32);
        void (*setDefaultPrincipal)(const char*);
        int (*live)();
        int (*acquired)();
        OM_uint32 (*lastFlags)();
        const char* (*lastInput)();
        const char* (*lastPrincipal)();
        int (*lastUsage)();
        const char* (*lastImported)();
        size_t (*lastImportedLength)();
    };

    template <typename Fn>
    void Resolve(void* in_library, const char* in_name, Fn& out_fn)
    {
        out_fn = reinterpret_cast<Fn>(dlsym(in_library, in_name));
        ASSERT_NE(nullptr, reinterpret_cast<void*>(out_fn)) << in_name;
    }

    AutoArrayPtr<unsigned char> Token(const std::string& in_text)
    {
        AutoArrayPtr<unsigned char> token(static_cast<unsigned int>(in_text.size()));
        std::copy(in_text.begin(), in_text.end(), token.Get());
        return token;
    }

    std::string Text(const AutoArrayPtr<unsigned char>& in_token)
    {
        return std::string(reinterpret_cast<const char*>(in_token.Get()), in_token.GetLength());
    }

    bool Logged(const ExceptionTestFakes::FakeLogger& in_logger, const std::string& in_call)
    {
        return in_logger.m_calls.end() !=
               std::find(in_logger.m_calls.begin(), in_logger.m_calls.end(), in_call);
    }

    const OM_uint32 CONTINUE = GSS_S_CONTINUE_NEEDED;
    const OM_uint32 MUTUAL = GSS_C_MUTUAL_FLAG;

    class KerberosTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            m_library = dlopen("libgssapi_krb5.so.2", RTLD_NOW);
            ASSERT_NE(nullptr, m_library) << dlerror();
            Resolve(m_library, "fake_gss_reset", m_fake.reset);
            Resolve(m_library, "fake_gss_script_init", m_fake.scriptInit);
            Resolve(m_library, "fake_gss_script_accept", m_fake.scriptAccept);
            Resolve(m_library, "fake_gss_fail_next", m_fake.failNext);
            Resolve(m_library, "fake_gss_set_default_principal", m_fake.setDefaultPrincipal);
            Resolve(m_library, "fake_gss_live", m_fake.live);
            Resolve(m_library, "fake_gss_acquired", m_fake.acquired);
            Resolve(m_library, "fake_gss_last_flags", m_fake.lastFlags);
            Resolve(m_library, "fake_gss_last_input", m_fake.lastInput);
            Resolve(m_library, "fake_gss_last_principal", m_fake.lastPrincipal);
            Resolve(m_library, "fake_gss_last_usage", m_fake.lastUsage);
            Resolve(m_library, "fake_gss_last_imported", m_fake.lastImported);
            Resolve(m_library, "fake_gss_last_imported_length", m_fake.lastImportedLength);
            m_fake.reset();
            m_liveAtStart = m_fake.live();
        }

        void TearDown() override
        {
            // Every name, credential, context and buffer was given back.
            EXPECT_EQ(m_liveAtStart, m_fake.live());
            dlclose(m_library);
        }

        void* m_library = nullptr;
        FakeGss m_fake = {};
        int m_liveAtStart = 0;
        ExceptionTestFakes::FakeLogger m_logger{ LOG_TRACE };
        GSSAPIWrapper m_wrapper;
    };
}

TEST_F(KerberosTest, ContextRunsTheExchangeUntilGssApiSaysComplete)
{
    VireoLocalCredentials credentials(&m_logger, &m_wrapper, false);
    {
        AutoPtr<ISecurityContext> context = credentials.GetSecurityContext(vireo_wstring("HTTP/svc"));
        EXPECT_EQ("HTTP/svc", std::string(m_fake.lastImported()));
        EXPECT_TRUE(context->GetRequestMutualAuthentication());
        EXPECT_FALSE(context->GetRequestDelegation());

        m_fake.scriptInit(CONTINUE, 0, "first");
        m_fake.scriptInit(CONTINUE, 0, "second");
        m_fake.scriptInit(GSS_S_COMPLETE, MUTUAL, "");
        EXPECT_EQ("first", Text(context->GetToken()));
        EXPECT_EQ(nullptr, m_fake.lastInput());
        EXPECT_EQ(MUTUAL, m_fake.lastFlags());
        EXPECT_EQ("user@EXAMPLE.ORG", std::string(m_fake.lastPrincipal()));
        EXPECT_FALSE(context->IsEstablished());

        EXPECT_EQ("second", Text(context->UpdateToken(Token("reply one"))));
        EXPECT_EQ("reply one", std::string(m_fake.lastInput()));
        EXPECT_FALSE(context->IsEstablished());

        const AutoArrayPtr<unsigned char> last = context->UpdateToken(Token("reply two"));
        EXPECT_TRUE(last.IsNull());
        EXPECT_EQ(0u, last.GetLength());
        EXPECT_TRUE(context->IsEstablished());
        EXPECT_TRUE(Logged(m_logger, "LogInfo:Security context has been established."));
    }
}

TEST_F(KerberosTest, CompleteWithATokenToSendIsEstablished)
{
    VireoLocalCredentials credentials(&m_logger, &m_wrapper, false);
    AutoPtr<ISecurityContext> context = credentials.GetSecurityContext(vireo_wstring("svc"));
    context->SetRequestMutualAuthentication(false);
    m_fake.scriptInit(GSS_S_COMPLETE, 0, "only");
    EXPECT_EQ("only", Text(context->GetToken()));
    EXPECT_EQ(0u, m_fake.lastFlags());
    EXPECT_TRUE(context->IsEstablished());
    EXPECT_TRUE(Logged(m_logger, "LogDebug:Output token size: 4"));
}

TEST_F(KerberosTest, RefusedExchanges)
{
    const struct
    {
        const char* m_name;
        OM_uint32 m_major;
        OM_uint32 m_flags;
        const char* m_output;
        const char* m_reason;
    } cases[] = {
        { "mutual authentication not granted", GSS_S_COMPLETE, 0, "token",
          "Mutual authentication was requested but the service did not provide it." },
        { "nothing to send while a reply is needed", CONTINUE, MUTUAL, "",
          "The exchange is not complete, but there is no token to send." },
        { "a GSS-API error", GSS_S_FAILURE, MUTUAL, "",
          "Routine Error: \ngss 851968 from full\nMajor: 851968 Minor: 0" },
    };
    VireoLocalCredentials credentials(&m_logger, &m_wrapper, false);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        m_fake.reset();
        AutoPtr<ISecurityContext> context = credentials.GetSecurityContext(vireo_wstring("svc"));
        m_fake.scriptInit(c.m_major, c.m_flags, c.m_output);
        m_logger.m_calls.clear();
        EXPECT_EQ(std::string("IntegratedSecurityAuthFailed(") + c.m_reason + ")",
                  ThrownBy([&] { context->GetToken(); }));
        EXPECT_FALSE(context->IsEstablished());
        EXPECT_TRUE(Logged(m_logger, std::string("LogError:Failed to initialize security context: ") +
                                         c.m_reason));
    }
}

TEST_F(KerberosTest, RequestFlagsAndChangesAfterTheFirstToken)
{
    const struct
    {
        bool m_mutual;
        bool m_delegation;
        OM_uint32 m_flags;
    } cases[] = { { false, false, 0 }, { true, true, 3 }, { false, true, 1 }, { true, false, 2 } };
    VireoLocalCredentials credentials(&m_logger, &m_wrapper, false);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_flags);
        AutoPtr<ISecurityContext> context = credentials.GetSecurityContext(vireo_wstring("svc"));
        context->SetRequestMutualAuthentication(c.m_mutual);
        context->SetRequestDelegation(c.m_delegation);
        m_fake.scriptInit(CONTINUE, 0, "t");
        context->GetToken();
        EXPECT_EQ(c.m_flags, m_fake.lastFlags());
        EXPECT_EQ("SecurityContextInProgress()",
                  ThrownBy([&] { context->SetRequestMutualAuthentication(!c.m_mutual); }));
        EXPECT_EQ("SecurityContextInProgress()",
                  ThrownBy([&] { context->SetRequestDelegation(!c.m_delegation); }));
        EXPECT_EQ(c.m_mutual, context->GetRequestMutualAuthentication());
        EXPECT_EQ(c.m_delegation, context->GetRequestDelegation());
    }
}

TEST_F(KerberosTest, CredentialHandlesAreAcquiredOncePerPrincipalWhateverTheCase)
{
    VireoLocalCredentials credentials(&m_logger, &m_wrapper, false);
    const gss_cred_id_t first = credentials.GetCredentialHandle();
    EXPECT_EQ(first, credentials.GetCredentialHandle());
    EXPECT_EQ(1, m_fake.acquired());
    EXPECT_EQ(GSS_C_INITIATE, m_fake.lastUsage());
    EXPECT_EQ("user@EXAMPLE.ORG", credentials.GetName().GetAsUTF8());
    // The default is cached under its display name.
    EXPECT_EQ(first, credentials.GetCredentialHandle(vireo_wstring("USER@example.org")));
    EXPECT_EQ(1, m_fake.acquired());

    const gss_cred_id_t named = credentials.GetCredentialHandle(vireo_wstring("Other@EXAMPLE.ORG"));
    EXPECT_EQ(named, credentials.GetCredentialHandle(vireo_wstring("other@example.org")));
    EXPECT_EQ(2, m_fake.acquired());
    EXPECT_EQ("Other@EXAMPLE.ORG", credentials.GetName(named).GetAsUTF8());

    // A non-ASCII principal is imported with the full length of its bytes.
    credentials.GetCredentialHandle(vireo_wstring(L"j\u00f6rg@EXAMPLE.ORG"));
    EXPECT_EQ(vireo_wstring(L"j\u00f6rg@EXAMPLE.ORG")
                  .GetAsAnsiString(vireo_wstring::GetAppCharEncoding())
                  .size(),
              m_fake.lastImportedLength());
}

TEST_F(KerberosTest, DefaultEqualToANamedPrincipalReusesItsHandle)
{
    VireoLocalCredentials credentials(&m_logger, &m_wrapper, false);
    const gss_cred_id_t named = credentials.GetCredentialHandle(vireo_wstring("USER@EXAMPLE.ORG"));
    EXPECT_EQ(named, credentials.GetCredentialHandle());
    // The second acquisition was released at once (the fixture counts it).
    EXPECT_EQ(2, m_fake.acquired());
    EXPECT_EQ(named, credentials.GetCredentialHandle());
    EXPECT_EQ(2, m_fake.acquired());
}

TEST_F(KerberosTest, CredentialFailuresCacheNothing)
{
    const struct
    {
        const char* m_entry;
        const char* m_principal; // null: the default
        const char* m_key;
        const char* m_log;
    } cases[] = {
        { "gss_import_name", "a@B", "FailedToAcquireCredentials", "Failed to import name: " },
        { "gss_acquire_cred", "a@B", "FailedToAcquireCredentials",
          "Failed to acquire credentials: " },
        { "gss_inquire_cred", nullptr, "FailedToGetUsername",
          "Failed to inquire credentials for name: " },
        { "gss_display_name", nullptr, "FailedToGetUsername", "Failed to get display name: " },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_entry);
        VireoLocalCredentials credentials(&m_logger, &m_wrapper, false);
        m_logger.m_calls.clear();
        m_fake.failNext(c.m_entry, GSS_S_FAILURE);
        const std::string thrown = ThrownBy([&] {
            if (nullptr == c.m_principal)
            {
                credentials.GetCredentialHandle();
            }
            else
            {
                credentials.GetCredentialHandle(vireo_wstring(c.m_principal));
            }
        });
        const std::string text = "Routine Error: \ngss 851968 from full\nMajor: 851968 Minor: 0";
        EXPECT_EQ(std::string(c.m_key) + "(" + text + ")", thrown);
        EXPECT_TRUE(Logged(m_logger, std::string("LogError:") + c.m_log + text));
        // Asked again, it succeeds.
        if (nullptr == c.m_principal)
        {
            EXPECT_NE(GSS_C_NO_CREDENTIAL, credentials.GetCredentialHandle());
        }
        else
        {
            EXPECT_NE(GSS_C_NO_CREDENTIAL,
                      credentials.GetCredentialHandle(vireo_wstring(c.m_principal)));
        }
    }
}

TEST_F(KerberosTest, AcceptingFactoryYieldsTheClientOnceEstablished)
{
    VireoSecurity security;
    AutoPtr<ICredentialFactory> factory = security.CreateCredentialFactory(&m_logger);
    m_fake.scriptAccept(CONTINUE, "challenge");
    m_fake.scriptAccept(GSS_S_COMPLETE, "");

    AutoArrayPtr<unsigned char> reply;
    AutoPtr<ICredentials> client = factory->GetAuthenticatedCredentials(Token("hello"), reply);
    EXPECT_TRUE(client.IsNull());
    EXPECT_EQ("challenge", Text(reply));
    EXPECT_EQ("hello", std::string(m_fake.lastInput()));
    EXPECT_EQ(GSS_C_ACCEPT, m_fake.lastUsage());

    client = factory->GetAuthenticatedCredentials(AutoArrayPtr<unsigned char>(), reply);
    ASSERT_FALSE(client.IsNull());
    EXPECT_EQ(nullptr, m_fake.lastInput());
    EXPECT_TRUE(reply.IsNull());
    EXPECT_EQ("client@EXAMPLE.ORG", client->GetName().GetAsUTF8());
    EXPECT_EQ(1, m_fake.acquired());

    const std::string file = "VireoAuthenticatedCredentials.cpp";
    struct NoAction : ICredentials::PrivilegedAction
    {
        void Run() override
        {
            ADD_FAILURE() << "ran";
        }
    } noAction;
    for (const std::string& thrown :
         { ThrownBy([&] { static_cast<VireoCredentials&>(*client).GetCredentialHandle(); }),
           ThrownBy([&] { client->GetSecurityContext(vireo_wstring("svc")); }),
           ThrownBy([&] { client->ExecuteAs(noAction); }) })
    {
        SCOPED_TRACE(thrown);
        EXPECT_EQ(0u, thrown.find("InvalidOperation(VireoAuthenticatedCredentials::"));
        EXPECT_NE(std::string::npos, thrown.find(file + "|"));
    }

    // A failing step, and a factory destroyed in the middle of an exchange.
    m_fake.scriptAccept(GSS_S_FAILURE, "");
    EXPECT_EQ(0u, ThrownBy([&] { factory->GetAuthenticatedCredentials(Token("x"), reply); })
                      .find("IntegratedSecurityAuthFailed("));
    m_fake.scriptAccept(CONTINUE, "more");
    EXPECT_TRUE(factory->GetAuthenticatedCredentials(Token("y"), reply).IsNull());
}

TEST_F(KerberosTest, LocalCredentialsFromTheFactoryAreIndependentAndRunActions)
{
    VireoSecurity security;
    AutoPtr<ICredentialFactory> factory = security.CreateCredentialFactory(&m_logger);
    AutoPtr<ICredentials> one = factory->GetLocalCredentials();
    AutoPtr<ICredentials> two = factory->GetLocalCredentials();
    EXPECT_NE(one.Get(), two.Get());
    EXPECT_EQ(0, m_fake.acquired());
    EXPECT_EQ("user@EXAMPLE.ORG", one->GetName().GetAsUTF8());
    EXPECT_EQ("user@EXAMPLE.ORG", two->GetName().GetAsUTF8());
    EXPECT_EQ(2, m_fake.acquired());

    struct Action : ICredentials::PrivilegedAction
    {
        void Run() override
        {
            ++m_runs;
        }
        int m_runs = 0;
    } action;
    one->ExecuteAs(action);
    EXPECT_EQ(1, action.m_runs);
}

TEST_F(KerberosTest, UnimportableTargetAndContextNeverStarted)
{
    VireoLocalCredentials credentials(&m_logger, &m_wrapper, false);
    credentials.GetCredentialHandle();
    m_fake.failNext("gss_import_name", GSS_S_BAD_NAME);
    EXPECT_EQ(0u, ThrownBy([&] { credentials.GetSecurityContext(vireo_wstring("svc")); })
                      .find("IntegratedSecurityAuthFailed("));
    // Only the target name is released; the fixture checks nothing is left.
    VireoSecurityContext unused(&m_logger, &m_wrapper, credentials.GetCredentialHandle(),
                                vireo_wstring("svc"));
}
