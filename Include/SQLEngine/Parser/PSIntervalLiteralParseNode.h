#ifndef VIREO_SQLENGINE_PSINTERVALLITERALPARSENODE_H
#define VIREO_SQLENGINE_PSINTERVALLITERALPARSENODE_H

#include "SQLEngine/Parser/PSParseNode.h"

namespace Vireo
{
namespace SQLEngine
{
    // An interval literal: one of the thirteen interval kinds, its text (the
    // signed value without quotes) and its two precisions.
    class PSIntervalLiteralParseNode : public PSParseNode
    {
    public:
        PSIntervalLiteralParseNode(PSLiteralType in_type, const Support::vireo_wstring& in_text,
                                   vireo_uint8 in_leadingFieldPrecision,
                                   vireo_uint8 in_fractionalSecondsPrecision);

        ~PSIntervalLiteralParseNode() override;

        PSDataType GetDataType() const override;

        void AcceptVisitor(IParseTreeVisitor& in_visitor) override;

        PSLiteralType GetLiteralType() const override;

        // "PS_DT_INTERVAL_LITERAL: ", the text, "; " and the kind's
        // description ("Day-Second Interval"; nothing for a kind that is no
        // interval).
        Support::vireo_wstring GetLogString() const override;

        PSParseNode* Clone() const override;

        vireo_uint8 GetLeadingFieldPrecision() const
        {
            return m_leadingFieldPrecision;
        }

        vireo_uint8 GetFractionalSecondsPrecision() const
        {
            return m_fractionalSecondsPrecision;
        }

    private:
        PSIntervalLiteralParseNode(const PSIntervalLiteralParseNode& in_other) = default;

        PSLiteralType m_type;
        vireo_uint8 m_leadingFieldPrecision;
        vireo_uint8 m_fractionalSecondsPrecision;
    };
}
}

#endif
