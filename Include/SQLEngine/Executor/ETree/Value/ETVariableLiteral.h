#ifndef VIREO_SQLENGINE_ETVARIABLELITERAL_H
#define VIREO_SQLENGINE_ETVARIABLELITERAL_H

#include "SQLEngine/Executor/ETree/Value/ETLiteral.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // A character constant, kept as UTF-16: the target encoding belongs to
    // each request, so the text is converted when it is read.
    class ETVariableLiteral : public ETLiteral
    {
    public:
        explicit ETVariableLiteral(Support::vireo_wstring in_value);

        ~ETVariableLiteral() override;

        // "ETVariableLiteral".
        Support::vireo_wstring GetLogString() const override;

        // The text in the request's encoding, from its byte offset, up to its
        // maximum size and cut to whole code units; true while bytes remain.
        // The null string gives NULL.
        bool RetrieveData(Support::DataRequest& io_dataRequest) override;

    private:
        Support::vireo_wstring m_value;
    };
}
}

#endif
