#include "SQLEngine/Executor/ETree/Value/ETConvert.h"

#include <sqlext.h>

#include <utility>

#include "RUR/IConnection.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/ConversionResult.h"
#include "Support/DataRequest.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // The way back, from the target type into the operand's, that an output
    // parameter's value takes; made on its first use, for the holders it is
    // first given, as some pairs convert one way only.
    class ReverseConverter : public ISqlToSqlConverter
    {
    public:
        ReverseConverter(SqlConverterFactory& in_factory, IWarningListener& in_listener) :
            m_factory(in_factory), m_listener(in_listener)
        {
        }

        ConversionResult* Convert(SqlData& io_source, SqlData& io_target) override
        {
            if (m_converter.IsNull())
            {
                m_converter = m_factory.CreateNewSqlToSqlConverter(io_source, io_target, &m_listener);
                VIREO_ASSERT_MSG(!m_converter.IsNull(), "%s", "!m_inputConverter.IsNull()");
            }
            return m_converter->Convert(io_source, io_target);
        }

    private:
        SqlConverterFactory& m_factory;
        IWarningListener& m_listener;
        AutoPtr<ISqlToSqlConverter> m_converter;
    };

    AutoPtr<SqlData> CreateTargetData(RUR::IConnection& in_connection, const SqlTypeMetadata& in_target)
    {
        AutoPtr<SqlData> data = in_connection.GetSqlDataFactory()->CreateNewSqlData(in_target);
        VIREO_ASSERT_MSG(!data.IsNull(), "%s", "!m_sqlData.IsNull()");
        return data;
    }
}

    ETConvert::ETConvert(const SqlTypeMetadata& in_targetMetadata, SharedPtr<ETValueExpr> in_operand,
                         const SqlTypeMetadata& in_operandMetadata, IWarningListener& in_warningListener,
                         RUR::IConnection& in_connection) :
        ETConvertBase(std::move(in_operand), CreateTargetData(in_connection, in_targetMetadata),
                      AutoPtr<ISqlToSqlConverter>(
                          new ReverseConverter(*in_connection.GetSqlConverterFactory(), in_warningListener)),
                      &in_warningListener),
        m_targetMetadata(in_targetMetadata),
        m_operandMetadata(in_operandMetadata),
        m_warningListener(in_warningListener),
        m_connection(in_connection),
        m_operandWrapper(*GetOperand()),
        m_retrievalCount(0)
    {
    }

    ETConvert::~ETConvert()
    {
    }

    void ETConvert::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitConvert(this);
    }

    ETNodeType ETConvert::GetNodeType() const
    {
        return ET_NT_CONVERT;
    }

    vireo_wstring ETConvert::GetLogString() const
    {
        return vireo_wstring(L"ETConvert");
    }

    bool ETConvert::RetrieveData(DataRequest& io_request)
    {
        VIREO_ASSERT_MSG(io_request.GetSqlData(), "%s", "io_dataRequest.GetSqlData()");
        ++m_retrievalCount;
        if (m_convertingDataSource.IsNull())
        {
            m_convertingDataSource = m_connection.GetSqlConverterFactory()->CreateConvertingDataSource(
                m_operandWrapper, m_retrievalCount, m_operandMetadata, m_targetMetadata,
                *m_connection.GetSqlDataFactory(), m_warningListener);
            VIREO_ASSERT_MSG(!m_convertingDataSource.IsNull(), "%s", "!m_convertingDataSource.IsNull()");
        }
        const vireo_int64 result = m_convertingDataSource->RetrieveData(io_request);
        VIREO_ASSERT_MSG((SQL_NO_TOTAL == result) || (result >= 0), "%s", "(SQL_NO_TOTAL == result) || (result >= 0)");
        if (io_request.GetSqlData()->IsNull())
        {
            VIREO_ASSERT_MSG(!result, "%s", "!io_dataRequest.GetSqlData()->IsNull() || !result");
            return false;
        }
        if (SQL_NO_TOTAL == result)
        {
            return true;
        }
        return result > static_cast<vireo_int64>(io_request.GetSqlData()->GetLength());
    }

    vireo_int64 ETConvert::OperandWrapper::RetrieveData(DataRequest& io_request)
    {
        if (m_operand.RetrieveData(io_request))
        {
            return SQL_NO_TOTAL;
        }
        SqlData& data = *io_request.GetSqlData();
        return data.IsNull() ? 0 : static_cast<vireo_int64>(data.GetLength());
    }
}
}
