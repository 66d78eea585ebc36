#ifndef VIREO_TESTS_TESTSCALARFUNCTION_H
#define VIREO_TESTS_TESTSCALARFUNCTION_H

#include <functional>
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
    // argument types it was told. It counts its Execute and RetrieveData
    // calls and its destruction, and serves the bytes m_compute gives (by
    // default m_value, or NULL with m_valueIsNull) in the caller's windows.
    class TestScalarFunction : public SQLEngine::RURExtScalarFunction
    {
    public:
        // The types from the process-wide factory.
        TestScalarFunction(const std::string& in_name, const std::vector<vireo_int16>& in_inputTypes,
                           vireo_int16 in_outputType);
        ~TestScalarFunction() override;

        void Execute(std::vector<SQLEngine::RURExtInputParameterValue>& io_inputs) override;
        void GetName(Support::vireo_wstring& out_name) override;
        Support::Span<const Support::SqlTypeMetadata* const> GetInputMetadata() override;
        const Support::SqlTypeMetadata* GetOutputMetadata() override;
        bool RetrieveData(Support::SqlData* io_data, vireo_int32 in_offset, vireo_int32 in_maxSize) override;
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

        // What Execute computes: the row's bytes, false for NULL. Unset, it
        // gives m_value (NULL with m_valueIsNull).
        std::function<bool(std::vector<SQLEngine::RURExtInputParameterValue>&, std::string&)> m_compute;
        std::string m_value;
        bool m_valueIsNull = false;
        int m_executions = 0;
        int m_retrievals = 0;
        // Counts the destruction when set; it outlives the function.
        int* m_destructions = nullptr;

    private:
        Support::AutoVector<Support::SqlTypeMetadata> m_inputs;
        Support::AutoPtr<Support::SqlTypeMetadata> m_output;
        std::string m_current;
        bool m_currentIsNull = true;
    };
}
}

#endif
