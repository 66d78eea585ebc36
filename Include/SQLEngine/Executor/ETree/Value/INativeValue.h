#ifndef VIREO_SQLENGINE_INATIVEVALUE_H
#define VIREO_SQLENGINE_INATIVEVALUE_H

namespace Vireo
{
namespace Support
{
    class DataRequest;
}

namespace SQLEngine
{
    // One value that a data store computed for a pass-through value
    // expression, handed to the engine for one opening of the expression.
    class INativeValue
    {
    public:
        // Fills the request's holder with the value from the request's
        // offset, up to its maximum size; true when more data remain.
        virtual bool RetrieveData(Support::DataRequest& io_request) = 0;

        // Releases the value; here it deletes the object.
        virtual void Free();

        virtual ~INativeValue();
    };
}
}

#endif
