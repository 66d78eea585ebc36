#ifndef VIREO_SQLENGINE_PSPARAMETERPARSENODE_H
#define VIREO_SQLENGINE_PSPARAMETERPARSENODE_H

#include "SQLEngine/Parser/PSParseNode.h"

namespace Vireo
{
namespace SQLEngine
{
    // A dynamic parameter marker: its number in the statement, or 65535 with
    // the default flag for an omitted procedure argument.
    class PSParameterParseNode : public PSParseNode
    {
    public:
        PSParameterParseNode(vireo_uint16 in_index, bool in_isDefaultValue);

        ~PSParameterParseNode() override;

        PSDataType GetDataType() const override;

        void AcceptVisitor(IParseTreeVisitor& in_visitor) override;

        // "PS_DT_PARAMETER: " and the index in decimal.
        Support::vireo_wstring GetLogString() const override;

        // "?".
        const Support::vireo_wstring& ToString() const override;

        PSParseNode* Clone() const override;

        virtual vireo_uint16 GetIndex() const;

        virtual bool IsDefaultValue() const;

    private:
        PSParameterParseNode(const PSParameterParseNode& in_other) = default;

        vireo_uint16 m_index;
        bool m_isDefaultValue;
    };
}
}

#endif
