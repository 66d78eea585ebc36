#ifndef VIREO_SQLENGINE_ETUCASEFN_H
#define VIREO_SQLENGINE_ETUCASEFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // UCASE(s), UPPER(s): full Unicode upper-casing with ICU's default locale
    // (the sharp s becomes SS, so the result may outgrow the argument).
    // StringT is std::string (narrow) or vireo_wstring (wide), the only members.
    template <typename StringT>
    class ETUCaseFn : public ETUnaryFnT<unsigned char>
    {
    public:
        ETUCaseFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                  Support::AutoPtr<ETValueList> in_arguments);

        ~ETUCaseFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
