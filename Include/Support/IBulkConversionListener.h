#ifndef VIREO_SUPPORT_IBULKCONVERSIONLISTENER_H
#define VIREO_SUPPORT_IBULKCONVERSIONLISTENER_H

#include "Support/IConversionListener.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // The listener of a conversion over many rows: results posted while the
    // row counter holds a row's number belong to that row.
    class IBulkConversionListener : public IConversionListener
    {
    public:
        // The counter whose value is the row number of every posted result;
        // the bulk loop advances it per row.
        virtual vireo_uint32& GetRowNumberSource() const = 0;

        // Copies the given counter's current value into the row counter.
        virtual void RegisterRowNumberSource(vireo_uint32& in_rowNumberSource) = 0;

        // Forgets the rows that had warnings or errors.
        virtual void Reset() = 0;
    };
}
}

#endif
