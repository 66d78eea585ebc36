#ifndef VIREO_TESTS_TESTVALUESOURCES_H
#define VIREO_TESTS_TESTVALUESOURCES_H

#include <functional>
#include <string>
#include <vector>

#include "SQLEngine/Executor/ETree/Value/ETConvertBase.h"
#include "SQLEngine/Executor/ETree/Value/ETParameter.h"
#include "SQLEngine/Executor/ETree/Value/ETUnaryValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class ConversionResult;
    class DataRequest;
    class IWarningListener;
    class SqlData;
}

namespace SQLEngine
{
    class RURExtNamedInputParameterValue;
}

namespace TestSqlEngine
{
    // "name=value" of each value handed to a data store, in order: NULL, an
    // INTEGER in decimal, any other value as its bytes.
    std::vector<std::string> BoundParameterTexts(std::vector<SQLEngine::RURExtNamedInputParameterValue>& io_values);

    // Makes a real ETParameter over an ETParameterData of its own, whose
    // input the test sets with SetInputData (raw bytes of the holder's type,
    // or NULL); reading goes through the data's RetrieveData and is counted.
    class TestETParameter : public SQLEngine::ETParameter
    {
    public:
        // in_output is the statement's output buffer, not owned; null for an
        // input-only parameter. The value starts NULL.
        explicit TestETParameter(Support::SqlData* in_output);

        ~TestETParameter() override;

        template <typename T>
        void SetValue(const T& in_value)
        {
            SetBytes(&in_value, sizeof(T));
        }

        void SetBytes(const void* in_bytes, vireo_uint32 in_length);

        void SetNullValue();

        // Counts, then reads the parameter's data.
        bool RetrieveData(Support::DataRequest& io_request) override;

        vireo_uint32 GetRetrievalCount() const
        {
            return m_retrievals;
        }

        // The marker's execution data, as the binding sets it.
        SQLEngine::ETParameterData& GetParameterData()
        {
            return GetData();
        }

    private:
        vireo_uint32 m_retrievals;
    };

    // A conversion over its operand with a converter the test scripts: the
    // script gets the conversion's buffer and the output and returns an
    // owned result or null.
    class TestETConversion : public SQLEngine::ETUnaryValueExpr, public SQLEngine::ETConvertBase
    {
    public:
        typedef std::function<Support::ConversionResult*(Support::SqlData& io_source, Support::SqlData& io_target)>
            Script;

        // in_sqlData may be null (the operand writes the output itself);
        // the listener is not owned.
        TestETConversion(Support::SharedPtr<SQLEngine::ETValueExpr> in_operand,
                         Support::AutoPtr<Support::SqlData> in_sqlData, const Script& in_script,
                         Support::IWarningListener* in_listener);

        ~TestETConversion() override;

        // Every visitor's DefaultVisit: no node class of its own.
        void AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor) override;

        SQLEngine::ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

        // Not used by the tests: std::logic_error.
        bool RetrieveData(Support::DataRequest& io_request) override;

        SQLEngine::ETConvertBase* GetAsETConvertBase() override;

        Support::SqlData* GetSqlData() override;
        Support::ISqlToSqlConverter* GetInputConverter() override;
        Support::IWarningListener* GetWarningListener() override;

    private:
        Support::AutoPtr<Support::SqlData> m_sqlData;
        Support::AutoPtr<Support::ISqlToSqlConverter> m_converter;
        Support::IWarningListener* m_listener;
    };
}
}

#endif
