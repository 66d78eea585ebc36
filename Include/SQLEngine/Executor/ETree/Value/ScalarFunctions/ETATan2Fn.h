#ifndef VIREO_SQLENGINE_ETATAN2FN_H
#define VIREO_SQLENGINE_ETATAN2FN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETBinaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // ATAN2(y, x): the angle of the point (x, y) in radians, in [-pi, pi].
    // Both arguments are retrieved before either is tested for NULL, so an
    // error of the second surfaces even when the first is NULL; both zero
    // (either sign) is a domain error.
    class ETATan2Fn : public ETBinaryFnT<double, double>
    {
    public:
        ETATan2Fn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                  Support::AutoPtr<ETValueList> in_arguments);

        ~ETATan2Fn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
