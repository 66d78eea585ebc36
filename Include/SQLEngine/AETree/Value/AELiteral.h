#ifndef VIREO_SQLENGINE_AELITERAL_H
#define VIREO_SQLENGINE_AELITERAL_H

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Parser/PSParseNodeTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // A numeric, character, binary, date-time, GUID or type-keyword
    // constant: its text (without quotes or binary prefix) and the SQL type
    // chosen from its kind and its text.
    class AELiteral : public AETerminalExprT<AEValueExpr>
    {
    public:
        // in_wideCharacterLiterals types character strings as WCHAR;
        // in_isUnsigned tells a literal read from the statement from the
        // operand of a sign. An empty text or a kind of another node raises
        // SEInvalidArgumentException; a text that is not a value of its kind
        // raises its parse error.
        AELiteral(PSLiteralType in_literalType, const Support::vireo_wstring& in_value,
                  bool in_wideCharacterLiterals, bool in_isUnsigned);

        ~AELiteral() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AELiteral* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        bool IsEqual(const AENode* in_another) const override;

        AELiteral* GetAsLiteral() override;
        const AELiteral* GetAsLiteral() const override;

        // The kind that matches the current SQL type.
        PSLiteralType GetLiteralType() const
        {
            return m_literalType;
        }

        const Support::vireo_wstring& GetLiteralValue() const
        {
            return m_value;
        }

        // Retypes the literal, keeping its text.
        void UpdateSqlType(vireo_int16 in_sqlType);

        // Installs a type with its scale and precision.
        void UpdateSqlType(vireo_int16 in_sqlType, vireo_int16 in_scale, vireo_int16 in_precision);

        // The SQL type of a literal kind and text, with its precision and
        // scale (0 unless set); integers by this literal's sign.
        vireo_int16 GetSqlTypeForLiteral(PSLiteralType in_literalType,
                                         const Support::vireo_wstring& in_value,
                                         vireo_int16& out_precision, vireo_int16& out_scale,
                                         bool in_wideCharacterLiterals) const;

        // The same kind and, by kind, the same text.
        bool IsEqualComprehensive(const AELiteral* in_another) const;

    private:
        AELiteral(const AELiteral& in_other);

        PSLiteralType m_literalType;
        Support::vireo_wstring m_value;
        vireo_int16 m_sqlType;
        bool m_isUnsigned;
    };
}
}

#endif
