#ifndef VIREO_SQLENGINE_ETCONVERTINGSEEKCONDITIONDATASOURCE_H
#define VIREO_SQLENGINE_ETCONVERTINGSEEKCONDITIONDATASOURCE_H

#include "SQLEngine/Executor/ETree/Value/ETSeekConditionDataSource.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
    class IConnection;
}

namespace Support
{
    class ConversionResult;
    class ISqlToSqlConverter;
    class IWarningListener;
    class SqlData;
}

namespace SQLEngine
{
    // The seek value of a comparison whose value has another type than the
    // indexed column: converted into the column's type in place, with the
    // status telling how the conversion moved it.
    class ETConvertingSeekConditionDataSource : public ETSeekConditionDataSource
    {
    public:
        // in_valueColumn describes the value; in_columnMetadata is the
        // indexed column's type, cloned. The pair must keep the order of
        // values (SEInvalidArgumentException otherwise). Without a
        // connection the process-wide factories serve. The NULL-as-empty
        // flag counts only for a character column.
        ETConvertingSeekConditionDataSource(Support::SharedPtr<ETValueExpr> in_valueExpr,
                                            RUR::IColumn& in_valueColumn,
                                            const Support::SqlTypeMetadata& in_columnMetadata,
                                            Support::IWarningListener& in_warningListener, bool in_isNullEmpty,
                                            RUR::IConnection* in_connection);

        ~ETConvertingSeekConditionDataSource() override;

        bool UpdateData(ETSeekConditionDataConversionStatus& out_status) override;

    private:
        // The status of a conversion that reported in_result; a result that
        // is neither a range nor a truncation outcome is raised.
        ETSeekConditionDataConversionStatus Judge(Support::AutoPtr<Support::ConversionResult>& io_result);

        // Hands the result to the check, which raises its error or posts its
        // warning; a warning is no seek outcome either.
        [[noreturn]] void RaiseThroughCheck(Support::AutoPtr<Support::ConversionResult>& io_result);

        Support::AutoPtr<Support::SqlTypeMetadata> m_targetMetadata;
        Support::AutoPtr<Support::ISqlToSqlConverter> m_converter;
        Support::AutoPtr<Support::SqlData> m_targetData;
        Support::IWarningListener& m_warningListener;
        RUR::IConnection* m_connection;
    };
}
}

#endif
