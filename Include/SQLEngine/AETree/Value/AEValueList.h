#ifndef VIREO_SQLENGINE_AEVALUELIST_H
#define VIREO_SQLENGINE_AEVALUELIST_H

#include "RUR/IColumns.h"
#include "SQLEngine/AETree/AENodeListT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // An ordered list of values (a select list, a row of a comparison, the
    // values of IN, the arguments of a call), whose elements it shares with
    // their other holders; also the column list whose column i is element i.
    class AEValueList :
        public Support::UnsafeSharedObject,
        public AENodeListT<AENode, AEValueExpr, Support::SharedPtr<AEValueExpr>>,
        public RUR::IColumns
    {
    public:
        AEValueList();

        ~AEValueList() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        AEValueList* Clone() const override;

        // Appends in_value (null: SEInvalidArgumentException). A list is
        // also a column list, counted in 16 bits: the 65,536th element
        // raises SQL error 101 ("MaxColumnsInSelectExceeded") and is not
        // appended.
        void AddNode(Support::SharedPtr<AEValueExpr> in_value);

        AEValueList* GetAsValueList() override;
        const AEValueList* GetAsValueList() const override;

        AENodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

        // Element in_column; past the end, SEInvalidArgumentException.
        RUR::IColumn* GetColumn(vireo_uint16 in_column) const override;

        vireo_uint16 GetColumnCount() const override;

        void LogColumns(Support::ILogger* in_log) const override;

        // A value list of the same length: the elements are compared by
        // IsEquivalent, which walks the children.
        bool IsEqual(const AENode* in_another) const override;

        // Whether an element is or contains a dynamic parameter.
        bool HasDynamicParameterExpr() const;

        void SetDynamicParameterExpr(bool in_value);

        // Element in_index as a value; past the end, SEInvalidArgumentException.
        AEValueExpr* GetValueExpr(vireo_uint32 in_index);
        const AEValueExpr* GetValueExpr(vireo_uint32 in_index) const;

    private:
        AEValueList(const AEValueList& in_other);
    };
}
}

#endif
