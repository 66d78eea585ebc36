#ifndef VIREO_SQLENGINE_ETDEFAULT_H
#define VIREO_SQLENGINE_ETDEFAULT_H

#include "SQLEngine/Executor/ETree/ETValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The DEFAULT keyword as a value: it delivers no data, only the mark
    // that tells the writer to store the column's own default.
    class ETDefault : public ETValueExpr
    {
    public:
        ETDefault();

        ~ETDefault() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

        // SEInvalidOperationException ("GetChild"): DEFAULT has no children.
        ETNode* GetChild(vireo_uint32 in_index) override;

        // A leaf: Open and Close do nothing, IsOpen is true.
        void Open() override;
        void Close() override;
        bool IsOpen() const override;

        // Sets the request's default mark; false, nothing more to deliver.
        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
