#ifndef VIREO_TESTS_TESTSCALARFUNCTION_H
#define VIREO_TESTS_TESTSCALARFUNCTION_H

#include <string>
#include <vector>

#include "SQLEngine/RURExt/RURExtScalarFunction.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A data store's scalar function whose name, expected argument types,
    // output type and UpdateMetadata answer a test chooses; it records the
    // argument types it was told.
    class TestScalarFunction : public SQLEngine::RURExtScalarFunction
    {
    public:
        // The types from the process-wide factory.
        TestScalarFunction(const std::string& in_name, const std::vector<vireo_int16>& in_inputTypes,
                           vireo_int16 in_outputType);
        ~TestScalarFunction() override;

        void GetName(Support::vireo_wstring& out_name) override;
        Support::Span<const Support::SqlTypeMetadata* const> GetInputMetadata() override;
        const Support::SqlTypeMetadata* GetOutputMetadata() override;
        bool UpdateMetadata(Support::Span<const Support::SqlTypeMetadata* const> in_argumentTypes,
                            void* in_reserved) override;
        void UpdateArgumentMetadata(const Support::SqlTypeMetadata* const* in_argumentTypes, unsigned int in_count,
                                    bool in_isBuildTime) override;

        // The output type from now on.
        void SetOutputType(vireo_int16 in_sqlType);

        // The expected argument types, by index, can be changed in place.
        Support::SqlTypeMetadata& InputType(size_t in_index)
        {
            return *m_inputs[in_index];
        }

        std::string m_name;
        // What UpdateMetadata answers.
        bool m_updateAnswer = false;
        // The SQL types of each UpdateMetadata's arguments, and whether its
        // third argument was null.
        std::vector<std::vector<vireo_int16>> m_updates;
        bool m_reservedAlwaysNull = true;
        // Each UpdateArgumentMetadata call as "<flag>:<count>:<SQL types>",
        // e.g. "true:2:4,12".
        std::vector<std::string> m_argumentUpdates;

    private:
        Support::AutoVector<Support::SqlTypeMetadata> m_inputs;
        Support::AutoPtr<Support::SqlTypeMetadata> m_output;
    };
}
}

#endif
