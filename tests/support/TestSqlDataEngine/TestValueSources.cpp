#include "support/TestSqlDataEngine/TestValueSources.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <sql.h>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/RURExt/RURExtNamedInputParameterValue.h"
#include "Support/ConversionResult.h"
#include "Support/DataRequest.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace TestSqlEngine
{
namespace
{
    class ScriptedSqlToSqlConverter : public Support::ISqlToSqlConverter
    {
    public:
        explicit ScriptedSqlToSqlConverter(const TestETConversion::Script& in_script) : m_script(in_script)
        {
        }

        Support::ConversionResult* Convert(Support::SqlData& io_source, Support::SqlData& io_target) override
        {
            return m_script(io_source, io_target);
        }

    private:
        TestETConversion::Script m_script;
    };
}

    std::vector<std::string> BoundParameterTexts(std::vector<SQLEngine::RURExtNamedInputParameterValue>& io_values)
    {
        std::vector<std::string> texts;
        for (SQLEngine::RURExtNamedInputParameterValue& parameter : io_values)
        {
            Support::SqlData* value = parameter.RetrieveData();
            std::string text = parameter.GetParamName().GetAsUTF8() + "=";
            if (value->IsNull())
            {
                text += "NULL";
            }
            else if (SQL_INTEGER == value->GetMetadata()->GetSqlType())
            {
                vireo_int32 number = 0;
                std::memcpy(&number, value->GetBuffer(), sizeof(number));
                text += std::to_string(number);
            }
            else
            {
                text += std::string(static_cast<const char*>(value->GetBuffer()), value->GetLength());
            }
            texts.push_back(text);
        }
        return texts;
    }

    TestETParameter::TestETParameter(Support::SqlData* in_output) :
        ETParameter(Support::SharedPtr<SQLEngine::ETParameterData>(
            new SQLEngine::ETParameterData(nullptr, 0, false, in_output))),
        m_retrievals(0)
    {
    }

    TestETParameter::~TestETParameter()
    {
    }

    void TestETParameter::SetBytes(const void* in_bytes, vireo_uint32 in_length)
    {
        GetData().SetInputData(in_bytes, in_length);
    }

    void TestETParameter::SetNullValue()
    {
        GetData().SetInputData(nullptr, 0);
    }

    bool TestETParameter::RetrieveData(Support::DataRequest& io_request)
    {
        ++m_retrievals;
        return ETParameter::RetrieveData(io_request);
    }

    TestETConversion::TestETConversion(Support::SharedPtr<SQLEngine::ETValueExpr> in_operand,
                                       Support::AutoPtr<Support::SqlData> in_sqlData, const Script& in_script,
                                       Support::IWarningListener* in_listener) :
        ETUnaryValueExpr(std::move(in_operand)),
        m_sqlData(std::move(in_sqlData)),
        m_converter(new ScriptedSqlToSqlConverter(in_script)),
        m_listener(in_listener)
    {
    }

    SQLEngine::ETConvertBase* TestETConversion::GetAsETConvertBase()
    {
        return this;
    }

    Support::SqlData* TestETConversion::GetSqlData()
    {
        return m_sqlData.Get();
    }

    Support::ISqlToSqlConverter* TestETConversion::GetInputConverter()
    {
        return m_converter.Get();
    }

    Support::IWarningListener* TestETConversion::GetWarningListener()
    {
        return m_listener;
    }

    TestETConversion::~TestETConversion()
    {
    }

    void TestETConversion::AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor)
    {
        in_visitor->DefaultVisit(this);
    }

    SQLEngine::ETNodeType TestETConversion::GetNodeType() const
    {
        return SQLEngine::ET_NT_CONVERT;
    }

    Support::vireo_wstring TestETConversion::GetLogString() const
    {
        return Support::vireo_wstring(L"TestETConversion");
    }

    bool TestETConversion::RetrieveData(Support::DataRequest&)
    {
        throw std::logic_error("the test conversion is only written through");
    }
}
}
