/*
 * Tells from a stream's dictionary whether its data is plain, a single FlateDecode (bare or in a
 * one-item array), or Other, as any DecodeParms makes it.
 */
#include "pdf/pdf_reader.h"

namespace ramidoku::pdf {

ObjectRecord::Filter streamFilter(const Value& dict)
{
    const Value* filter = dict.get("Filter");
    if (dict.get("DecodeParms"))
        return ObjectRecord::Other;
    if (!filter)
        return ObjectRecord::Plain;
    const Value* f = filter->kind == Value::Array && filter->items.size() == 1 ? &filter->items[0] : filter;
    return f->isName("FlateDecode") ? ObjectRecord::Flate : ObjectRecord::Other;
}

} // namespace ramidoku::pdf
