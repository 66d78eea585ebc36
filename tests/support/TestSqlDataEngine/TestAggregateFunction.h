#ifndef VIREO_TESTS_TESTAGGREGATEFUNCTION_H
#define VIREO_TESTS_TESTAGGREGATEFUNCTION_H

#include <string>
#include <vector>

#include "SQLEngine/RURExt/RURExtAggregateFunction.h"
#include "Support/AutoPtr.h"
#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A data store's aggregate function whose name, output type, set
    // quantifier and UpdateMetadata answer a test chooses; it records the
    // argument types it was told.
    class TestAggregateFunction : public SQLEngine::RURExtAggregateFunction
    {
    public:
        // The output type from the process-wide factory.
        TestAggregateFunction(const std::string& in_name, vireo_int16 in_outputType,
                              SQLEngine::SESetQuantifier in_setQuantifier = SQLEngine::SE_SET_QUANTIFIER_ALL);
        ~TestAggregateFunction() override;

        void GetName(Support::vireo_wstring& out_name) override;
        const Support::SqlTypeMetadata* GetOutputMetadata() override;
        SQLEngine::SESetQuantifier GetSetQuantifier() override;
        bool UpdateMetadata(Support::Span<const Support::SqlTypeMetadata* const> in_argumentTypes,
                            void* in_reserved) override;
        // Records the call; answers m_updateAnswer.
        bool UpdateArgumentMetadata(const Support::SqlTypeMetadata* const* in_argumentTypes, unsigned int in_count,
                                    bool in_isBuildTime) override;

        // The output type from now on.
        void SetOutputType(vireo_int16 in_sqlType);

        std::string m_name;
        SQLEngine::SESetQuantifier m_setQuantifier;
        // What UpdateMetadata answers.
        bool m_updateAnswer = false;
        // The SQL types of each UpdateMetadata's arguments.
        std::vector<std::vector<vireo_int16>> m_updates;
        // Each UpdateArgumentMetadata call as "<flag>:<count>:<SQL types>".
        std::vector<std::string> m_argumentUpdates;

    private:
        Support::AutoPtr<Support::SqlTypeMetadata> m_output;
    };
}
}

#endif
