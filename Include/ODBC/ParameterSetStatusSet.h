#ifndef VIREO_ODBC_PARAMETERSETSTATUSSET_H
#define VIREO_ODBC_PARAMETERSETSTATUSSET_H

#include <vector>

#include <sql.h>

#include "RUR/IParameterSetStatusSet.h"

namespace Vireo
{
namespace RUR
{
    class IQueryExecutor;
    class ODBCSemantics;
}

namespace ODBC
{
    class AppDescriptor;
    class ImplParamDescriptor;
    class ParameterSets;

    // The status of every parameter set of one execution, written as ODBC
    // values into the application's parameter status array, or into an
    // array of its own when the application gave none or the driver keeps
    // the application's array to itself. The data store reads and sets them
    // by data-store set number.
    //
    // An error is final; success with information is never lowered to
    // success; unused never overrides an error. Counter and index
    // inconsistencies are internal assertions.
    class ParameterSetStatusSet : public RUR::IParameterSetStatusSet
    {
    public:
        // The status array is the IPD's SQL_DESC_ARRAY_STATUS_PTR unless the
        // semantics take the statuses over (HandleParameterSetStatuses); the
        // operation array is the APD's. Every entry starts unused. The
        // parameter sets must outlive this object.
        ParameterSetStatusSet(RUR::ODBCSemantics& in_semantics, RUR::IQueryExecutor& in_executor,
                              const ImplParamDescriptor& in_ipd, const AppDescriptor& in_apd,
                              const ParameterSets& in_paramSets);

        ~ParameterSetStatusSet() override;

        // An entry the application made invalid: CallbackException
        // "InvalidExecStatusCode".
        RUR::RURParamSetStatus GetStatus(vireo_uint32 in_statusIndex) override;

        // A status above RUR_PARAMSET_ERROR: CallbackException
        // "InvalidExecStatusCode".
        void SetStatus(vireo_uint32 in_statusIndex, RUR::RURParamSetStatus in_status) override;

        // The sets that run.
        vireo_uint32 GetStatusSetCount() override;

        bool IsEmpty() override;

        // SQL_ATTR_PARAMS_PROCESSED_PTR: up to the highest set with a status;
        // trailing ignored sets count only when the last set that runs did
        // not fail.
        vireo_uint32 GetParamsProcessed() const;

        const ParameterSets& GetParameterSets() const { return m_paramSets; }

        bool AnySucceeded() const { return m_numSuccessfulSets > 0; }

        // Some set that runs is in error.
        bool AnyFailed() const;

        // Sets run, and every one of them is still unused.
        bool NoSetProcessed() const;

        // Writes from now on where the IPD's SQL_DESC_ARRAY_STATUS_PTR points,
        // or into the owned array when it is null. The caller holds the IPD's
        // lock.
        void UpdateStatusArrayPtr(const ImplParamDescriptor& in_ipd);

    private:
        ParameterSetStatusSet(const ParameterSetStatusSet&) = delete;
        ParameterSetStatusSet& operator=(const ParameterSetStatusSet&) = delete;

        // The owned array, made with every entry unused when it has not the
        // sets' number of entries.
        SQLUSMALLINT* UseOwnedArray(bool in_keepEntries);

        // The 0-based application index of a data-store set number.
        vireo_uint32 ToApplicationIndex(vireo_uint32 in_statusIndex) const;

        void OnBecameUnused(vireo_uint32 in_index);

        std::vector<SQLUSMALLINT> m_ownedArray;
        SQLUSMALLINT* m_statusArray;
        const ParameterSets& m_paramSets;
        vireo_uint32 m_highestSetSet;
        vireo_uint32 m_numSuccessfulSets;
        vireo_uint32 m_numUnusedSets;
    };
}
}

#endif
