#ifndef VIREO_SQLENGINE_RUREXTPROCEDURE_H
#define VIREO_SQLENGINE_RUREXTPROCEDURE_H

#include <vector>

#include "Support/AutoPtr.h"
#include "Support/UnsafeSharedObject.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IResults;
    class RURResults;
}

namespace SQLEngine
{
    class RURExtParameterMetadata;
    class RURExtParameterValue;

    // A procedure of the data store, found by catalog, schema and name; held
    // by SharedPtr, its count not atomic.
    class RURExtProcedure : public Support::UnsafeSharedObject
    {
    public:
        ~RURExtProcedure() override;

        // Closes the cursor of every row set among the results and leaves
        // the results back at their first.
        virtual void Close();

        // Runs the procedure once with one value per parameter of
        // GetParameters, in order (the return value first when there is one).
        virtual void Execute(std::vector<RURExtParameterValue>& io_parameters) = 0;

        virtual void GetCatalogName(Support::vireo_wstring& out_name) const;

        // The parameters in the procedure's order, owned by the procedure;
        // null when it reports none.
        virtual const std::vector<RURExtParameterMetadata*>* GetParameters() = 0;

        virtual void GetProcedureName(Support::vireo_wstring& out_name) const;

        // The results of the last Execute: the default results once made;
        // else those the data store provides now; else the default results,
        // one row count of unknown count, made now and kept from then on.
        // Not the caller's.
        virtual RUR::IResults* GetResults();

        virtual void GetSchemaName(Support::vireo_wstring& out_name) const;

        // Whether the procedure's own first parameter is its return value.
        virtual bool HasReturnValue();

    protected:
        // An empty procedure name raises SELogicErrorException.
        RURExtProcedure(const Support::vireo_wstring& in_catalog, const Support::vireo_wstring& in_schema,
                        const Support::vireo_wstring& in_name);

        // The results the data store has for the last Execute, kept by the
        // store; null when it has none. Asked on every GetResults until the
        // default results are made.
        virtual RUR::IResults* ProvideResults() = 0;

        Support::vireo_wstring m_catalog;
        Support::vireo_wstring m_schema;
        Support::vireo_wstring m_name;

    private:
        RURExtProcedure(const RURExtProcedure&) = delete;
        RURExtProcedure& operator=(const RURExtProcedure&) = delete;

        // Made by the first GetResults that the store answers with none.
        Support::AutoPtr<RUR::RURResults> m_defaultResults;
    };
}
}

#endif
