/*
 * Represents an interval data type such as DAY TO SECOND together with its two precisions, and
 * renders it as SQL text. The enum value doubles as the row index into one static table, which
 * supplies both the field names and the SQL type code. Each constructor ends by building the texts
 * from the type and precisions, so logging just reads the stored result, while the type code is
 * looked up on request.
 */
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"

#include "SQLEngine/Parser/IParseTreeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

using Vireo::Support::NumberConverter;
using Vireo::Support::vireo_wstring;

namespace
{
    using namespace Vireo::SQLEngine;

    // The fields and the SQL type code of each interval type, in type order.
    const struct
    {
        const wchar_t* m_leadingField;
        // Null for a single-field type.
        const wchar_t* m_trailingField;
        // Stored per row because the codes do not follow the row order: row 1, YEAR TO MONTH, has
        // 107, while row 2, MONTH, has 102.
        vireo_int16 m_sqlType;
    } s_intervalDataTypes[] = {
        { L"YEAR", nullptr, 101 },
        { L"YEAR", L" TO MONTH", 107 },
        { L"MONTH", nullptr, 102 },
        { L"DAY", nullptr, 103 },
        { L"DAY", L" TO HOUR", 108 },
        { L"DAY", L" TO MINUTE", 109 },
        { L"DAY", L" TO SECOND", 110 },
        { L"HOUR", nullptr, 104 },
        { L"HOUR", L" TO MINUTE", 111 },
        { L"HOUR", L" TO SECOND", 112 },
        { L"MINUTE", nullptr, 105 },
        { L"MINUTE", L" TO SECOND", 113 },
        { L"SECOND", nullptr, 106 },
    };

    // Taken from the table itself, so a new row widens the accepted range without another edit.
    // With 13 rows, the values 0 to 12 are accepted.
    const vireo_int32 INTERVAL_DATA_TYPE_COUNT =
        sizeof(s_intervalDataTypes) / sizeof(s_intervalDataTypes[0]);

    bool IsIntervalDataType(PSIntervalDataType in_type)
    {
        return (in_type >= 0) && (in_type < INTERVAL_DATA_TYPE_COUNT);
    }

    vireo_wstring Parenthesized(vireo_uint32 in_value)
    {
        return vireo_wstring(L"(") + NumberConverter::ConvertUInt32ToWString(in_value) +
               vireo_wstring(L")");
    }
}

namespace Vireo
{
namespace SQLEngine
{
    PSIntervalDataTypeParseNode::PSIntervalDataTypeParseNode(
        PSIntervalDataType in_type, vireo_uint32 in_leadingFieldPrecision,
        vireo_uint32 in_fractionalSecondsPrecision) :
        m_type(in_type),
        m_leadingFieldPrecision(in_leadingFieldPrecision),
        m_fractionalSecondsPrecision(in_fractionalSecondsPrecision)
    {
        // Must come after the type and precisions are set, since the text is derived from them.
        UpdateString();
    }

    PSIntervalDataTypeParseNode::PSIntervalDataTypeParseNode(
        const PSIntervalDataTypeParseNode& in_other) :
        PSParseNode(in_other),
        m_type(in_other.m_type),
        m_leadingFieldPrecision(in_other.m_leadingFieldPrecision),
        m_fractionalSecondsPrecision(in_other.m_fractionalSecondsPrecision)
    {
        UpdateString();
    }

    PSIntervalDataTypeParseNode::~PSIntervalDataTypeParseNode()
    {
    }

    PSDataType PSIntervalDataTypeParseNode::GetDataType() const
    {
        return PS_DT_INTERVAL_DATATYPE;
    }

    void PSIntervalDataTypeParseNode::AcceptVisitor(IParseTreeVisitor& in_visitor)
    {
        in_visitor.VisitIntervalDataTypeParseNode(this);
    }

    PSIntervalDataType PSIntervalDataTypeParseNode::GetIntervalDataType() const
    {
        return m_type;
    }

    vireo_wstring PSIntervalDataTypeParseNode::GetLogString() const
    {
        return vireo_wstring(L"PS_DT_INTERVAL_DATATYPE: ") + m_string + vireo_wstring(L"; ");
    }

    PSParseNode* PSIntervalDataTypeParseNode::Clone() const
    {
        return new PSIntervalDataTypeParseNode(*this);
    }

    // Checks the type before indexing, because a value outside the table would read past its ends.
    // A bad type is reported here as an invalid argument, whereas UpdateString reports it as an
    // assertion.
    vireo_int16 PSIntervalDataTypeParseNode::GetSqlType() const
    {
        if (!IsIntervalDataType(m_type))
        {
            SE_THROW_INVALID_ARG("Parser/PSIntervalDataTypeParseNode");
        }
        return s_intervalDataTypes[m_type].m_sqlType;
    }

    // Builds two texts in parallel, one with precisions and one without. DAY TO SECOND with
    // precisions 3 and 6 gives "INTERVAL DAY(3) TO SECOND(6)" in m_string and "INTERVAL DAY TO
    // SECOND" in m_plainTypeString. A lone SECOND with fractional precision 6 gives "INTERVAL
    // SECOND(6)", and its leading precision does not appear.
    void PSIntervalDataTypeParseNode::UpdateString()
    {
        if (!IsIntervalDataType(m_type))
        {
            Support::Impl::throw_assertion_exception(
                __func__, "Parser/PSIntervalDataTypeParseNode", __LINE__,
                "Invalid enum value %lld", static_cast<long long>(m_type));
        }
        const auto& fields = s_intervalDataTypes[m_type];
        vireo_wstring plain = vireo_wstring(L"INTERVAL ") + vireo_wstring(fields.m_leadingField);
        // A lone SECOND names its fractional precision, every other type its
        // leading one.
        vireo_wstring full = plain + Parenthesized((PS_INTERVAL_SECOND == m_type)
                                                       ? m_fractionalSecondsPrecision
                                                       : m_leadingFieldPrecision);
        if (nullptr != fields.m_trailingField)
        {
            // The table text starts with a space, so it can follow the field name or the closing
            // parenthesis directly.
            const vireo_wstring trailing(fields.m_trailingField);
            plain += trailing;
            full += trailing;
            // Only a range ending in SECOND has a fractional part to show; DAY TO HOUR stops after
            // its trailing field.
            if ((PS_INTERVAL_DAY_TO_SECOND == m_type) || (PS_INTERVAL_HOUR_TO_SECOND == m_type) ||
                (PS_INTERVAL_MINUTE_TO_SECOND == m_type))
            {
                full += Parenthesized(m_fractionalSecondsPrecision);
            }
        }
        m_string = full;
        m_plainTypeString = plain;
    }
}
}
