#ifndef VIREO_SQLENGINE_ETLCASEFN_H
#define VIREO_SQLENGINE_ETLCASEFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // LCASE(s), LOWER(s): full Unicode lower-casing with ICU's default locale;
    // both members decode first, so narrow non-ASCII letters are mapped too.
    // StringT is std::string (narrow) or vireo_wstring (wide), the only members.
    template <typename StringT>
    class ETLCaseFn : public ETUnaryFnT<unsigned char>
    {
    public:
        ETLCaseFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                  Support::AutoPtr<ETValueList> in_arguments);

        ~ETLCaseFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
