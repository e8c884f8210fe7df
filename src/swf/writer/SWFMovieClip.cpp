/*
 * Writes a clip as one DefineSprite tag; its frames are built in a separate buffer first, so
 * definitions sent to the top level meanwhile come before it.
 */
#include "swf/writer/SWFMovieClip.h"

#include "swf/writer/SWFOutput.h"
#include "swf/writer/SWFTags.h"
#include "swf/writer/SWFWriteContext.h"

void SWFMovieClip::WriteDefinition(SWFWriteContext& context, std::uint16_t id) const
{
    SWFOutput frames;
    const int frameCount = WriteFrames(context, frames);
    frames.WriteTag(SWFTag::End, {});
    SWFOutput body;
    body.WriteU16(id);
    body.WriteU16(static_cast<std::uint16_t>(frameCount));
    body.WriteBytes(frames.Bytes());
    context.TopLevel().WriteTag(SWFTag::DefineSprite, body.TakeBytes());
}
