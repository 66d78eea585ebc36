#ifndef VIREO_VOZORO_TQREPLACER_H
#define VIREO_VOZORO_TQREPLACER_H

#include <vector>

#include "Support/ODBCEscaper.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"
#include "Vozoro/TQRowCounts.h"

namespace Vireo
{
namespace Vozoro
{
    // Turns the ODBC escape clauses, parameter markers and CONVERT calls the
    // escaper finds into the service's SQL. It only rewrites text; what the
    // service rejects is reported when the statement runs. One replacer
    // serves one statement text on one thread.
    //
    // Raises ErrorException (component "TQMessages"): "TQUnsupportedOdbcEscape"
    // (22025) for {guid}, {call} and {?= call}; "TQInvalidEscapeParams" (07001)
    // with the call as text for a wrong number of arguments or an expansion
    // beyond MAX_EXPANSION_LENGTH; "TQUnsupportedScalarFn" (42000) with the
    // name for scalar functions the service cannot do; "TQInvalidSqlType"
    // (HY004) for a CONVERT target it has no type for. A REPEAT or SPACE count
    // that is no plain integer fails in the number converter.
    class TQReplacer : public Support::ODBCEscaper::IReplacer
    {
    public:
        // The largest REPEAT or SPACE expansion, in UTF-16 code units: a
        // statement's count must not make the driver build gigabytes.
        static constexpr vireo_int64 MAX_EXPANSION_LENGTH = 1048576;

        // The connection's "StringColumnLength", and whether every marker
        // becomes NULL instead of "?".
        TQReplacer(int in_stringColumnLength, bool in_paramsAsNull);

        ~TQReplacer() override;

        Support::vireo_wstring operator()(Support::ODBCEscaper::ESC_TYPE in_type,
                                          std::vector<Support::vireo_wstring>& io_arguments) override;

        // With markers written as NULL, those that stand where a row count
        // does (in_clauses, one per marker) are written as
        // TQRowCounts::PROBE_COUNT instead: the service's grammar takes no
        // NULL there.
        void WriteRowCountsAsNumbers(const std::vector<TQRowCounts::Clause>& in_clauses)
        {
            m_rowCounts = in_clauses;
        }

        // The parameter markers rewritten so far.
        vireo_int32 getNumParam() const
        {
            return m_numParam;
        }

        // CAST(value AS type) for an ODBC type name such as SQL_VARCHAR(20).
        Support::vireo_wstring GetCastClause(const Support::vireo_wstring& in_value,
                                             const Support::vireo_wstring& in_type) const;

        // The service's unit of an SQL_TSI_ interval name; other text as given.
        Support::vireo_wstring GetIntervalType(const Support::vireo_wstring& in_interval) const;

        // Wraps the expression in a cast to DATE, or to TIMESTAMP.
        void WrapDateExpression(Support::vireo_wstring& io_expression) const;
        void WrapTimestampExpression(Support::vireo_wstring& io_expression) const;

    private:
        Support::vireo_wstring RewriteScalarFunction(std::vector<Support::vireo_wstring>& io_arguments) const;

        Support::vireo_wstring Expand(const Support::vireo_wstring& in_text,
                                      const Support::vireo_wstring& in_count,
                                      const std::vector<Support::vireo_wstring>& in_arguments) const;

        [[maybe_unused]] vireo_int32 m_stringColumnLength;
        vireo_int32 m_numParam;
        bool m_paramsAsNull;
        std::vector<TQRowCounts::Clause> m_rowCounts;
    };
}
}

#endif
