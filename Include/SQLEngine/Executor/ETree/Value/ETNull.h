#ifndef VIREO_SQLENGINE_ETNULL_H
#define VIREO_SQLENGINE_ETNULL_H

#include "SQLEngine/Executor/ETree/ETValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The NULL value: every read marks the request's holder NULL. A leaf
    // whose Open and Close do nothing.
    class ETNull : public ETValueExpr
    {
    public:
        ETNull();

        ~ETNull() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // "ETNull".
        Support::vireo_wstring GetLogString() const override;

        // SEInvalidOperationException ("GetChild"): a NULL has no children.
        ETNode* GetChild(vireo_uint32 in_index) override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;

        // NULL; false, nothing more to deliver.
        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
