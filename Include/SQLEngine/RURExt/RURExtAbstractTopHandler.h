#ifndef VIREO_SQLENGINE_RUREXTABSTRACTTOPHANDLER_H
#define VIREO_SQLENGINE_RUREXTABSTRACTTOPHANDLER_H

#include "SQLEngine/RURExt/ITopHandler.h"
#include "Support/SharedPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEParameter;

    // The base of a data store's TOP handler: it reads the counts of TOP n
    // and SKIP m TOP n when they are fixed while the statement runs (a
    // literal, or a parameter whose value does not vary) and hands them to
    // PassdownSkipMTopN. A data store overrides PassdownTopN and, when it
    // can skip rows, PassdownSkipMTopN. TOP n PERCENT, and a SKIP the data
    // store did not override for, raise SEInvalidOperationException.
    class RURExtAbstractTopHandler : public ITopHandler
    {
    public:
        ~RURExtAbstractTopHandler() override;

        // A count that cannot be known decides nothing and gives null; a
        // literal count that is no unsigned 64-bit number raises the number
        // converter's error. The TOP must stand over the handler's table
        // (assertion).
        Support::SharedPtr<RURExtResultSet> Passdown(AETop* in_node) override;

        // The first in_count rows of the table; here an
        // SEInvalidOperationException "PassdownTopN".
        virtual Support::SharedPtr<RURExtResultSet> PassdownTopN(const Support::SharedPtr<RURExtResultSet>& in_table,
                                                                 vireo_uint64 in_count);

        // The in_count rows after the first in_skip; here PassdownTopN for
        // a skip of 0, else an SEInvalidOperationException
        // "PassdownSkipMTopN".
        virtual Support::SharedPtr<RURExtResultSet> PassdownSkipMTopN(
            const Support::SharedPtr<RURExtResultSet>& in_table, vireo_uint64 in_skip, vireo_uint64 in_count);

    protected:
        // The data-source table under the TOP.
        explicit RURExtAbstractTopHandler(const Support::SharedPtr<RURExtResultSet>& in_table);

        // The parameter's bound value as a count: false when there is none,
        // when it is negative, not a number, or beyond an unsigned 64-bit
        // count (a fraction is dropped). An error while fetching the bound
        // value propagates.
        static bool GetParameterValue(AEParameter& in_parameter, vireo_uint64& out_value);

    private:
        Support::SharedPtr<RURExtResultSet> m_table;
    };
}
}

#endif
