#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"

#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SupportError.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const SCALAR_FN_METADATA_FACTORY_FILE = "AEBuilder/Value/AEScalarFnMetadataFactory";
    }

    void AEScalarFnMetadataFactory::MakeNewMetadata(RURExtDataEngineContext* in_context,
                                                    const Support::vireo_wstring& in_scalarFnName,
                                                    SEScalarFnID in_id,
                                                    AEValueList* in_args,
                                                    Support::AutoPtr<Support::SqlTypeMetadata>& out_scalarMetadata,
                                                    Support::AutoPtr<RUR::RURColumnMetadata>& out_columnMetadata,
                                                    std::vector<Support::SqlTypeMetadata*>& out_argsMetadata)
    {
        (void)in_context;
        (void)in_scalarFnName;
        (void)in_id;
        (void)in_args;
        (void)out_scalarMetadata;
        (void)out_columnMetadata;
        (void)out_argsMetadata;
        SE_THROW_INVALID_OPR("MakeNewMetadata", SCALAR_FN_METADATA_FACTORY_FILE);
    }

    void AEScalarFnMetadataFactory::ValidateMetadata(RURExtDataEngineContext* in_context,
                                                     const Support::vireo_wstring& in_scalarFnName,
                                                     SEScalarFnID in_id,
                                                     AEValueList* in_args)
    {
        (void)in_context;
        (void)in_scalarFnName;
        (void)in_id;
        (void)in_args;
        SE_THROW_INVALID_OPR("ValidateMetadata", SCALAR_FN_METADATA_FACTORY_FILE);
    }
}
}
