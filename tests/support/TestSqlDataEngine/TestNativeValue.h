#ifndef VIREO_TESTS_TESTNATIVEVALUE_H
#define VIREO_TESTS_TESTNATIVEVALUE_H

#include <string>
#include <vector>

#include "SQLEngine/Executor/ETree/Value/INativeValue.h"
#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"
#include "Support/vireo_wstring.h"
#include "support/TestSqlDataEngine/TestAENodes.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A data store's pass-through value; it counts the live ones, so that a
    // test sees every share released. It records the text and parameter
    // names it was made from and types the parameters left untyped when
    // told a type. It binds the parameters by name, so the text stays as
    // given; run, it records them (read through their values' RetrieveData)
    // and their types, and delivers the INTEGER it was told through a value
    // that counts its release by Free.
    class TestNativeValue : public SQLEngine::RURExtNativeValueExpression, public LiveCounted<TestNativeValue>
    {
    public:
        TestNativeValue();
        ~TestNativeValue() override;

        void Record(const Support::vireo_wstring& in_text, const std::vector<Support::vireo_wstring>& in_names);

        // 0: untyped entries stay untyped.
        void FillUntypedWith(vireo_int16 in_sqlType)
        {
            m_fillType = in_sqlType;
        }

        // The value the next runs deliver.
        void SetResult(vireo_int32 in_value)
        {
            m_result = in_value;
        }

        Support::AutoPtr<SQLEngine::INativeValue> Execute(
            std::vector<SQLEngine::RURExtNamedInputParameterValue>& io_parameters) override;

        void UpdateParameterMetadata(Support::AutoVector<Support::SqlTypeMetadata>& io_metadata,
                                     bool in_isBuildTime) override;

        // Delivers the wanted type as it is.
        bool UpdateReturningMetadata(const Support::SqlTypeMetadata& in_wanted,
                                     Support::AutoPtr<Support::SqlTypeMetadata>& io_expected) override;

        // Per run, the SQL type of each parameter it was handed, in order.
        const std::vector<std::vector<vireo_int16>>& GetRunTypes() const
        {
            return m_runTypes;
        }

        // How many of the values it handed out were released by Free.
        int GetFrees() const
        {
            return m_frees;
        }

        // Per run, "name=value" of each parameter it was handed, in order.
        const std::vector<std::vector<std::string>>& GetRuns() const
        {
            return m_runs;
        }

        const std::string& GetText() const
        {
            return m_text;
        }

        const std::vector<std::string>& GetNames() const
        {
            return m_names;
        }

        // How often the types were refreshed at build time.
        int GetBuildRefreshes() const
        {
            return m_buildRefreshes;
        }

    private:
        std::string m_text;
        std::vector<std::string> m_names;
        std::vector<std::vector<std::string>> m_runs;
        std::vector<std::vector<vireo_int16>> m_runTypes;
        int m_frees;
        int m_buildRefreshes;
        vireo_int16 m_fillType;
        vireo_int32 m_result;
    };
}
}

#endif
