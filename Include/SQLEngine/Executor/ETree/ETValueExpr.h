#ifndef VIREO_SQLENGINE_ETVALUEEXPR_H
#define VIREO_SQLENGINE_ETVALUEEXPR_H

#include "SQLEngine/Executor/ETree/ETExpr.h"
#include "Support/UnsafeSharedObjectT.h"

namespace Vireo
{
namespace Support
{
    class DataRequest;
}

namespace SQLEngine
{
    class ETColumnRef;
    class ETConvertBase;
    class ETHashAggrFnWrapper;
    class ETNativeValueExpr;
    class ETParameter;

    // A value expression: shared (SharedPtr, a count that is not atomic), as
    // one value node such as a column reference or a parameter is read by
    // several parents. Leaves treat Open and Close as no-ops and answer
    // IsOpen with true; composite nodes pass them on to their operands.
    class ETValueExpr : public Support::UnsafeSharedObjectT<ETExpr>
    {
    public:
        ~ETValueExpr() override;

        bool IsValueExpr() const override;

        // A leaf: no children.
        vireo_uint32 GetChildCount() const override;

        // A leaf has no child: SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override;

        // Does nothing.
        void Reset() override;

        virtual void Open() = 0;

        // Asks the relation that supplies the value to read the current cell
        // again from its beginning; the base answers false and does nothing.
        virtual bool MarkCell();

        // Writes the current row's value into the request's holder from its
        // offset, up to its maximum size (a NULL by the holder's null flag);
        // true when more of the value remains.
        virtual bool RetrieveData(Support::DataRequest& io_request) = 0;

        // The per-row hook of aggregate functions; the base does nothing.
        virtual void Update();

        // The down-casts; on another kind each raises
        // SEInvalidOperationException naming itself.
        virtual ETConvertBase* GetAsETConvertBase();
        virtual ETParameter* GetAsParameter();
        virtual const ETParameter* GetAsParameter() const;
        virtual ETColumnRef* GetAsColumnRef();
        virtual const ETColumnRef* GetAsColumnRef() const;
        virtual ETNativeValueExpr* GetAsNativeValueExpr();
        virtual const ETNativeValueExpr* GetAsNativeValueExpr() const;
        virtual ETHashAggrFnWrapper* GetAsHashAggrFnWrapper();
        virtual const ETHashAggrFnWrapper* GetAsHashAggrFnWrapper() const;

    protected:
        ETValueExpr();

    private:
        ETValueExpr(const ETValueExpr&) = delete;
        ETValueExpr& operator=(const ETValueExpr&) = delete;
    };
}
}

#endif
