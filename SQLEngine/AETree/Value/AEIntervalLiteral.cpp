#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"

#include <sqlext.h>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AECoercibility.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const INTERVAL_LITERAL_FILE = "AETree/Value/AEIntervalLiteral";

    // By kind, from PS_LITERAL_INTERVAL_YEAR: the SQL type and the words of
    // the log string.
    struct IntervalKind
    {
        vireo_int16 m_sqlType;
        const wchar_t* m_words;
    };

    const IntervalKind INTERVAL_KINDS[] = {
        { SQL_INTERVAL_YEAR, L"Year Interval" },
        { SQL_INTERVAL_YEAR_TO_MONTH, L"Year-Month Interval" },
        { SQL_INTERVAL_MONTH, L"Month Interval" },
        { SQL_INTERVAL_DAY, L"Day Interval" },
        { SQL_INTERVAL_DAY_TO_HOUR, L"Day-Hour Interval" },
        { SQL_INTERVAL_DAY_TO_MINUTE, L"Day-Minute Interval" },
        { SQL_INTERVAL_DAY_TO_SECOND, L"Day-Second Interval" },
        { SQL_INTERVAL_HOUR, L"Hour Interval" },
        { SQL_INTERVAL_HOUR_TO_MINUTE, L"Hour-Minute Interval" },
        { SQL_INTERVAL_HOUR_TO_SECOND, L"Hour-Second Interval" },
        { SQL_INTERVAL_MINUTE, L"Minute Interval" },
        { SQL_INTERVAL_MINUTE_TO_SECOND, L"Minute-Second Interval" },
        { SQL_INTERVAL_SECOND, L"Second Interval" },
    };
    static_assert(sizeof(INTERVAL_KINDS) / sizeof(INTERVAL_KINDS[0]) ==
                      PS_LITERAL_INTERVAL_SECOND - PS_LITERAL_INTERVAL_YEAR + 1,
                  "one entry per interval kind");

    const IntervalKind& KindOf(PSLiteralType in_literalType)
    {
        if ((in_literalType < PS_LITERAL_INTERVAL_YEAR) || (in_literalType > PS_LITERAL_INTERVAL_SECOND))
        {
            SE_THROW_INVALID_ARG(INTERVAL_LITERAL_FILE);
        }
        return INTERVAL_KINDS[in_literalType - PS_LITERAL_INTERVAL_YEAR];
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEIntervalLiteral::AEIntervalLiteral(PSLiteralType in_literalType, const vireo_wstring& in_value,
                                         vireo_uint8 in_leadingPrecision, vireo_uint8 in_fractionalSecondsPrecision) :
        m_literalType(in_literalType), m_value(in_value), m_sqlType(0)
    {
        if (0 == in_value.GetLength())
        {
            SE_THROW_INVALID_ARG(INTERVAL_LITERAL_FILE);
        }
        m_sqlType = GetSqlTypeForLiteral(in_literalType);
        m_typeMetadata.Reset(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            m_sqlType, false, ZUZ_BUFFER_OWNED));
        m_typeMetadata->SetIntervalPrecision(in_leadingPrecision);
        m_typeMetadata->SetPrecision(in_fractionalSecondsPrecision);
        m_colMetadata->m_collatingCoercibility = AE_COERCIBLE;
    }

    AEIntervalLiteral::AEIntervalLiteral(const AEIntervalLiteral& in_other) :
        AETerminalExprT(in_other),
        m_literalType(in_other.m_literalType),
        m_value(in_other.m_value),
        m_sqlType(in_other.m_sqlType)
    {
    }

    AEIntervalLiteral::~AEIntervalLiteral()
    {
    }

    void AEIntervalLiteral::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitIntervalLiteral(this);
    }

    AEIntervalLiteral* AEIntervalLiteral::Clone() const
    {
        return new AEIntervalLiteral(*this);
    }

    AENodeType AEIntervalLiteral::GetNodeType() const
    {
        return AE_NT_VX_INTERVALLITERAL;
    }

    vireo_wstring AEIntervalLiteral::GetLogString() const
    {
        return vireo_wstring(L"AEIntervalLiteral: ") + m_value + vireo_wstring(L"; ") +
               vireo_wstring(KindOf(m_literalType).m_words);
    }

    bool AEIntervalLiteral::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        return (AE_NT_VX_INTERVALLITERAL == in_another->GetNodeType()) &&
               IsEqualComprehensive(static_cast<const AEIntervalLiteral*>(in_another));
    }

    AEIntervalLiteral* AEIntervalLiteral::GetAsIntervalLiteral()
    {
        return this;
    }

    const AEIntervalLiteral* AEIntervalLiteral::GetAsIntervalLiteral() const
    {
        return this;
    }

    vireo_int16 AEIntervalLiteral::GetSqlTypeForLiteral(PSLiteralType in_literalType)
    {
        return KindOf(in_literalType).m_sqlType;
    }

    bool AEIntervalLiteral::IsEqualComprehensive(const AEIntervalLiteral* in_another) const
    {
        VIREO_ASSERT(in_another);
        return (m_literalType == in_another->m_literalType) && m_value.IsEqual(in_another->m_value, true);
    }
}
}
