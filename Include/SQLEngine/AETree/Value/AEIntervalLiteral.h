#ifndef VIREO_SQLENGINE_AEINTERVALLITERAL_H
#define VIREO_SQLENGINE_AEINTERVALLITERAL_H

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Parser/PSParseNodeTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // An INTERVAL constant: its text, unparsed, and the interval type its
    // qualifier names, with the qualifier's precisions.
    class AEIntervalLiteral : public AETerminalExprT<AEValueExpr>
    {
    public:
        // An empty text, or a kind that is not an interval's, raises
        // SEInvalidArgumentException.
        AEIntervalLiteral(PSLiteralType in_literalType, const Support::vireo_wstring& in_value,
                          vireo_uint8 in_leadingPrecision, vireo_uint8 in_fractionalSecondsPrecision);

        ~AEIntervalLiteral() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEIntervalLiteral* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // Another interval literal of the same kind and text.
        bool IsEqual(const AENode* in_another) const override;

        AEIntervalLiteral* GetAsIntervalLiteral() override;
        const AEIntervalLiteral* GetAsIntervalLiteral() const override;

        PSLiteralType GetLiteralType() const
        {
            return m_literalType;
        }

        const Support::vireo_wstring& GetLiteralValue() const
        {
            return m_value;
        }

        // The interval type of a kind; another kind raises
        // SEInvalidArgumentException.
        static vireo_int16 GetSqlTypeForLiteral(PSLiteralType in_literalType);

        bool IsEqualComprehensive(const AEIntervalLiteral* in_another) const;

    private:
        AEIntervalLiteral(const AEIntervalLiteral& in_other);

        PSLiteralType m_literalType;
        Support::vireo_wstring m_value;
        vireo_int16 m_sqlType;
    };
}
}

#endif
