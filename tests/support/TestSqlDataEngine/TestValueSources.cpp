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
        m_isNull(true),
        m_retrievals(0)
    {
    }

    TestETParameter::~TestETParameter()
    {
    }

    void TestETParameter::SetBytes(const void* in_bytes, vireo_uint32 in_length)
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(in_bytes);
        m_bytes.assign(bytes, bytes + in_length);
        m_isNull = false;
    }

    void TestETParameter::SetNullValue()
    {
        m_bytes.clear();
        m_isNull = true;
    }

    bool TestETParameter::RetrieveData(Support::DataRequest& io_request)
    {
        ++m_retrievals;
        Support::SqlData& data = *io_request.GetSqlData();
        if (m_isNull)
        {
            data.SetNull(true);
            return false;
        }
        data.SetNull(false);
        if (!data.GetMetadata()->IsCharacterOrBinaryType())
        {
            if (m_bytes.size() != data.GetLength())
            {
                throw std::logic_error("a fixed-size test value of the wrong size");
            }
            std::memcpy(data.GetBuffer(), m_bytes.data(), m_bytes.size());
            return false;
        }
        const size_t offset = std::min(m_bytes.size(), static_cast<size_t>(io_request.GetOffset()));
        const size_t remaining = m_bytes.size() - offset;
        const size_t piece = (io_request.GetMaxSize() < 0)
                                 ? remaining
                                 : std::min(remaining, static_cast<size_t>(io_request.GetMaxSize()));
        data.SetLength(static_cast<vireo_uint32>(piece));
        if (0 != piece)
        {
            std::memcpy(data.GetBuffer(), m_bytes.data() + offset, piece);
        }
        return piece < remaining;
    }

    TestETConversion::TestETConversion(Support::SharedPtr<SQLEngine::ETValueExpr> in_operand,
                                       Support::AutoPtr<Support::SqlData> in_sqlData, const Script& in_script,
                                       Support::IWarningListener* in_listener) :
        ETConvertBase(std::move(in_operand), std::move(in_sqlData),
                      Support::AutoPtr<Support::ISqlToSqlConverter>(new ScriptedSqlToSqlConverter(in_script)),
                      in_listener)
    {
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
