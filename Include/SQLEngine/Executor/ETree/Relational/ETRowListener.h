#ifndef VIREO_SQLENGINE_ETROWLISTENER_H
#define VIREO_SQLENGINE_ETROWLISTENER_H

namespace Vireo
{
namespace SQLEngine
{
    // Told of every input row that an operator consumes for one output row,
    // while that row's values are readable through the column references
    // built over the input.
    class ETRowListener
    {
    public:
        virtual ~ETRowListener()
        {
        }

        virtual void OnNewRow() = 0;

    protected:
        ETRowListener()
        {
        }
    };
}
}

#endif
