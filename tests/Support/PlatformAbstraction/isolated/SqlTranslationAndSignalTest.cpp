// Signal dispositions are process-wide; the translation libraries are test
// builds beside the program.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "Support/ErrorException.h"
#include "Support/ISignalAction.h"
#include "Support/SignalHandlerImpl.h"
#include "Support/SignalHandlerSingleton.h"
#include "Support/SqlTranslation.h"

using namespace Vireo::Support;

namespace
{
    volatile sig_atomic_t g_ran = 0;
    volatile sig_atomic_t g_deleted = 0;

    class CountingAction : public ISignalAction
    {
    public:
        explicit CountingAction(bool in_remain) : m_remain(in_remain) {}
        ~CountingAction() override { ++g_deleted; }
        void OnSignal(int) override { ++g_ran; }
        bool ShouldRemainSet(int) override { return m_remain; }

    private:
        bool m_remain;
    };

    void (*CurrentHandler(int in_signal))(int)
    {
        struct sigaction current = {};
        sigaction(in_signal, nullptr, &current);
        return current.sa_handler;
    }

    class SignalTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            g_ran = 0;
            g_deleted = 0;
            SignalHandlerImpl::UnSetSignalHandler(SIGUSR1);
            SignalHandlerImpl::UnSetSignalHandler(SIGUSR2);
            SignalHandlerSingleton::InitializeInstance();
        }
        void TearDown() override { SignalHandlerSingleton::DestroyInstance(); }

        SignalHandlerSingleton& Handler() { return *SignalHandlerSingleton::GetInstance(); }
    };

    std::string ProgramDir()
    {
        char self[4096] = {};
        const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
        const std::string program(self, (length > 0) ? static_cast<size_t>(length) : 0);
        return program.substr(0, program.rfind('/') + 1);
    }
}

TEST_F(SignalTest, SharedActionLivesUntilDetachedFromBoth)
{
    CountingAction* const action = new CountingAction(true);
    Handler().SetSignalAction(SIGUSR1, action, true);
    Handler().SetSignalAction(SIGUSR2, action, true);
    raise(SIGUSR1);
    raise(SIGUSR2);
    EXPECT_EQ(2, g_ran);
    Handler().SetSignalAction(SIGUSR1, nullptr, true);
    EXPECT_EQ(0, g_deleted);
    // Replaced by null: ignored, so raising it is harmless.
    EXPECT_EQ(SIG_IGN, CurrentHandler(SIGUSR1));
    raise(SIGUSR1);
    EXPECT_EQ(2, g_ran);
    Handler().SetSignalAction(SIGUSR2, nullptr, true);
    EXPECT_EQ(1, g_deleted);
}

TEST_F(SignalTest, WithoutOverrideASetSignalIsLeftAlone)
{
    SignalHandlerImpl::SetSignalHandler(SIGUSR1, SIG_IGN);
    ASSERT_TRUE(SignalHandlerImpl::IsHandlerSet(SIGUSR1));
    CountingAction* const kept = new CountingAction(true);
    Handler().SetSignalAction(SIGUSR1, kept, false);
    EXPECT_EQ(SIG_IGN, CurrentHandler(SIGUSR1));
    delete kept; // never attached, so still the caller's
    EXPECT_FALSE(SignalHandlerImpl::IsHandlerSet(SIGUSR2));
    Handler().SetSignalAction(SIGUSR2, new CountingAction(true), false);
    raise(SIGUSR2);
    EXPECT_EQ(1, g_ran);
}

TEST_F(SignalTest, AnActionThatAsksToGoIsDetachedAfterItRan)
{
    Handler().SetSignalAction(SIGUSR1, new CountingAction(false), true);
    raise(SIGUSR1);
    EXPECT_EQ(1, g_ran);
    EXPECT_EQ(1, g_deleted);
    EXPECT_EQ(SIG_DFL, CurrentHandler(SIGUSR1));
}

TEST_F(SignalTest, DestroyDeletesAndRestoresTheDefault)
{
    Handler().SetSignalAction(SIGUSR1, new CountingAction(true), true);
    Handler().SetSignalAction(SIGUSR2, new CountingAction(true), true);
    Handler().UnSetSignalAction(SIGUSR2);
    EXPECT_EQ(SIG_DFL, CurrentHandler(SIGUSR2));
    EXPECT_EQ(0, g_deleted);
    SignalHandlerSingleton::DestroyInstance();
    EXPECT_EQ(2, g_deleted);
    EXPECT_EQ(SIG_DFL, CurrentHandler(SIGUSR1));
}

TEST(SqlTranslation, LoadsAndResolvesBothEntryPoints)
{
    AutoPtr<SqlTranslation> translation = SqlTranslation::MakeNewSqlTranslationFromPath(
        vireo_wstring(ProgramDir() + "libtranslation_full.so"));
    EXPECT_NE(nullptr, translation->GetDriverToDataSource());
    EXPECT_NE(nullptr, translation->GetDataSourceToDriver());
}

TEST(SqlTranslation, FailuresAreIM009WithTheLoadersMessage)
{
    const struct
    {
        const char* m_library;
        const char* m_key;
    } cases[] = { { "libtranslation_one.so", "LibFunctLoadErr" },
                  { "libtranslation_missing.so", "LibLoadErr" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_library);
        try
        {
            SqlTranslation::MakeNewSqlTranslationFromPath(
                vireo_wstring(ProgramDir() + c.m_library));
            ADD_FAILURE() << "no error";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(DIAG_CANT_LOAD_TRANS_DLL, e.GetStateKey());
            EXPECT_EQ(c.m_key, e.GetMessageKeyOrText().GetAsUTF8());
        }
    }
}
