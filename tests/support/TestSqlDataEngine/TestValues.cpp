#include "support/TestSqlDataEngine/TestValues.h"

#include <cctype>
#include <map>

#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "Support/Vireo.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        // The quoted text after in_prefix, and the rest after the quote.
        bool SplitQuoted(const std::string& in_sql, const std::string& in_prefix, std::string& out_text,
                         std::string& out_rest)
        {
            if (0 != in_sql.compare(0, in_prefix.size(), in_prefix))
            {
                return false;
            }
            const size_t close = in_sql.find('\'', in_prefix.size());
            if (std::string::npos == close)
            {
                return false;
            }
            out_text = in_sql.substr(in_prefix.size(), close - in_prefix.size());
            out_rest = in_sql.substr(close + 1);
            return true;
        }

        SharedPtr<AEValueExpr> Literal(PSLiteralType in_type, const std::string& in_text, bool in_wide)
        {
            const vireo_wstring text = vireo_wstring::CreateFromUTF8(in_text);
            return SharedPtr<AEValueExpr>(new AELiteral(in_type, text, in_wide, true));
        }

        SharedPtr<AEValueExpr> Interval(const std::string& in_text, std::string in_qualifier)
        {
            static const std::map<std::string, PSLiteralType> KINDS = {
                { "YEAR", PS_LITERAL_INTERVAL_YEAR },
                { "YEAR TO MONTH", PS_LITERAL_INTERVAL_YEAR_TO_MONTH },
                { "MONTH", PS_LITERAL_INTERVAL_MONTH },
                { "DAY", PS_LITERAL_INTERVAL_DAY },
                { "DAY TO HOUR", PS_LITERAL_INTERVAL_DAY_TO_HOUR },
                { "HOUR", PS_LITERAL_INTERVAL_HOUR },
                { "MINUTE", PS_LITERAL_INTERVAL_MINUTE },
                { "SECOND", PS_LITERAL_INTERVAL_SECOND },
            };
            int leading = 2;
            const size_t open = in_qualifier.find('(');
            if (std::string::npos != open)
            {
                leading = std::stoi(in_qualifier.substr(open + 1));
                in_qualifier.erase(open);
            }
            while (!in_qualifier.empty() && (' ' == in_qualifier[0]))
            {
                in_qualifier.erase(0, 1);
            }
            const auto kind = KINDS.find(in_qualifier);
            if (KINDS.end() == kind)
            {
                VIREO_ASSERT_MSG(false, "no interval qualifier %s", in_qualifier.c_str());
            }
            const vireo_wstring text = vireo_wstring::CreateFromUTF8(in_text);
            return SharedPtr<AEValueExpr>(
                new AEIntervalLiteral(kind->second, text, static_cast<vireo_uint8>(leading), 0));
        }
    }

    SharedPtr<AEValueExpr> MakeLiteralValue(const std::string& in_sql)
    {
        std::string text;
        std::string rest;
        if (SplitQuoted(in_sql, "'", text, rest))
        {
            return Literal(PS_LITERAL_CHARSTR, text, false);
        }
        if (SplitQuoted(in_sql, "N'", text, rest))
        {
            return Literal(PS_LITERAL_CHARSTR, text, true);
        }
        if (SplitQuoted(in_sql, "DATE '", text, rest))
        {
            return Literal(PS_LITERAL_DATE, text, false);
        }
        if (SplitQuoted(in_sql, "TIMESTAMP '", text, rest))
        {
            return Literal(PS_LITERAL_TIMESTAMP, text, false);
        }
        if (SplitQuoted(in_sql, "INTERVAL '", text, rest))
        {
            return Interval(text, rest);
        }
        if (!in_sql.empty() && std::isdigit(static_cast<unsigned char>(in_sql[0])))
        {
            if (std::string::npos != in_sql.find_first_of("eE"))
            {
                return Literal(PS_LITERAL_APPROXNUM, in_sql, false);
            }
            return Literal((std::string::npos == in_sql.find('.')) ? PS_LITERAL_USINT : PS_LITERAL_DECIMAL, in_sql,
                           false);
        }
        VIREO_ASSERT_MSG(false, "no literal %s", in_sql.c_str());
        return SharedPtr<AEValueExpr>();
    }
}
}
