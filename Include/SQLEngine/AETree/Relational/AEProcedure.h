#ifndef VIREO_SQLENGINE_AEPROCEDURE_H
#define VIREO_SQLENGINE_AEPROCEDURE_H

#include <vector>

#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SharedPtr.h"
#include "Support/Span.h"

namespace Vireo
{
namespace RUR
{
    class IResult;
}

namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class AEValueList;
    class RURExtProcedure;

    // One call of a data store's procedure as a relation: the call's
    // arguments are the one child (the return-value target first when the
    // call names one), and the columns are those of the procedure's current
    // result. Two notions of return value meet here: the call's target
    // (HasReturnValue) and the procedure's own first parameter
    // (RURExtProcedure::HasReturnValue).
    class AEProcedure : public AERelationalExpr
    {
    public:
        // Shares the procedure, takes the arguments (none allowed), keeps
        // the procedure's parameter types by number and validates. Any
        // failure leaves nothing.
        AEProcedure(const Support::SharedPtr<RURExtProcedure>& in_procedure, Support::AutoPtr<AEValueList> in_arguments,
                    bool in_hasReturnValue);

        ~AEProcedure() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // Shares the procedure; owns copies of the arguments and fresh
        // parameter types. Not validated.
        AEProcedure* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        vireo_uint32 GetChildCount() const override;
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;

        // The argument count against the procedure's, defaults and output
        // parameters argument by argument, exactly one result, then the
        // arguments.
        void Validate() override;

        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;

        // Of the current result; a row-count result raises
        // AEInvalidAetException.
        vireo_uint16 GetColumnCount() const override;
        RUR::IColumn* GetColumn(vireo_uint16 in_index) override;

        AEProcedure* GetAsProcedure() override;
        const AEProcedure* GetAsProcedure() const override;

        // Nothing to pass on: a procedure produces every column.
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;

        // An argument list with at least one argument.
        bool HasArguments() const;

        // Whether the call names a return-value target.
        bool HasReturnValue() const
        {
            return m_hasReturnValue;
        }

        // None: SEInvalidOperationException.
        AEValueList* GetArguments() const;
        Support::AutoPtr<AEValueList> TakeArguments();

        // Replaces an absent or empty list; a non-empty one is kept and the
        // call refused (SEInvalidArgumentException for a null list,
        // SEInvalidOperationException otherwise).
        void SetArguments(Support::AutoPtr<AEValueList> in_arguments);

        // None: SEInvalidOperationException.
        const Support::SharedPtr<RURExtProcedure>& GetProcedure() const;

        // Indexed by parameter number; index 0 is the return value's type
        // when the procedure returns one.
        Support::Span<const Support::SqlTypeMetadata* const> GetExpectedArgMetadata() const;

        RUR::IResult* GetCurrentResult() const;

    private:
        AEProcedure(const AEProcedure& in_other);

        void InitializeExpectedArgMetadata();

        // The argument position of parameter 0: +1 when the call's target
        // matches no parameter, -1 when the procedure's return value has no
        // target, else 0.
        int GetArgumentOffset(size_t in_parameterCount);

        Support::AutoPtr<AEValueList> m_arguments;
        Support::SharedPtr<RURExtProcedure> m_procedure;
        Support::AutoVector<Support::SqlTypeMetadata> m_expectedArgMetadata;
        bool m_hasReturnValue;
    };
}
}

#endif
