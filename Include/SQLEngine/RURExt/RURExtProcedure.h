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
        virtual void GetSchemaName(Support::vireo_wstring& out_name) const;

        // The parameters in the procedure's order, owned by the procedure;
        // null when it reports none.
        virtual const std::vector<RURExtParameterMetadata*>* GetParameters() = 0;

        void GetProcedureName(Support::vireo_wstring& out_name) const;

        // The results the procedure holds; else those the data store
        // supplies; else one row-count result of unknown count, kept from
        // then on. Owned by the procedure.
        RUR::IResults* GetResults();

        // Whether the procedure's own first parameter is its return value.
        bool HasReturnValue();

    protected:
        // An empty procedure name raises SELogicErrorException.
        RURExtProcedure(const Support::vireo_wstring& in_catalog, const Support::vireo_wstring& in_schema,
                        const Support::vireo_wstring& in_name);

        // The results the data store has for the procedure, kept by the
        // procedure; the default has none.
        virtual Support::AutoPtr<RUR::IResults> SupplyResults();

        Support::vireo_wstring m_catalog;
        Support::vireo_wstring m_schema;
        Support::vireo_wstring m_name;

        // The results the procedure holds; null until it has some.
        Support::AutoPtr<RUR::IResults> m_results;

    private:
        RURExtProcedure(const RURExtProcedure&) = delete;
        RURExtProcedure& operator=(const RURExtProcedure&) = delete;
    };
}
}

#endif
