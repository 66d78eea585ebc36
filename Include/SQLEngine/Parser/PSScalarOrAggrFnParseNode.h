#ifndef VIREO_SQLENGINE_PSSCALARORAGGRFNPARSENODE_H
#define VIREO_SQLENGINE_PSSCALARORAGGRFNPARSENODE_H

#include "SQLEngine/Parser/PSParseNode.h"

namespace Vireo
{
namespace SQLEngine
{
    // The name of a called function.
    class PSScalarOrAggrFnParseNode : public PSParseNode
    {
    public:
        explicit PSScalarOrAggrFnParseNode(const Support::vireo_wstring& in_name);

        ~PSScalarOrAggrFnParseNode() override;

        PSDataType GetDataType() const override;

        void AcceptVisitor(IParseTreeVisitor& in_visitor) override;

        // "PS_DT_SCALARORAGGRFN: " and the name.
        Support::vireo_wstring GetLogString() const override;

        // The name.
        const Support::vireo_wstring& ToString() const override;

        PSParseNode* Clone() const override;

    private:
        PSScalarOrAggrFnParseNode(const PSScalarOrAggrFnParseNode& in_other) = default;

        Support::vireo_wstring m_name;
    };
}
}

#endif
