// Ogg Vorbis through libvorbisenc (writing) and libvorbisfile (reading).
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "sounds/render.h"

namespace sounds {

namespace {

// Owns the stdio handle: the destructor closes it on normal exit and when a write throws. Copying
// is deleted because two owners would close the same handle twice.
struct File {
  std::FILE* f;
  explicit File(const std::string& path, const char* mode) : f(std::fopen(path.c_str(), mode)) {
    if (!f) throw std::runtime_error("cannot open " + path);
  }
  ~File() {
    if (f) std::fclose(f);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  void write(const unsigned char* data, long size, const std::string& path) {
    if (size > 0 && std::fwrite(data, 1, static_cast<size_t>(size), f) != static_cast<size_t>(size))
      throw std::runtime_error("cannot write " + path);
  }
};

}  // namespace

void writeOgg(const Audio& a, const std::string& path, float quality) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, a.channels, a.rate, quality) != 0) {
    // At this point `vi` is the sole structure set up, so it is cleared by hand; from the
    // `Cleanup` object below onwards, its destructor does that work.
    vorbis_info_clear(&vi);
    throw std::runtime_error("vorbis encoder refuses " + std::to_string(a.channels) + " channels at " +
                             std::to_string(a.rate) + " Hz");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "palviron make_sounds");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x50414C56);  // a fixed serial keeps the files the same from build to build

  // Runs on return and on a throw from `out.write`. The block and the analysis state refer to
  // `vi`, so the info is cleared last. `out` is declared later and therefore closes before any of
  // this.
  struct Cleanup {
    ogg_stream_state* os; vorbis_block* vb; vorbis_dsp_state* vd; vorbis_comment* vc; vorbis_info* vi;
    ~Cleanup() {
      ogg_stream_clear(os);
      vorbis_block_clear(vb);
      vorbis_dsp_clear(vd);
      vorbis_comment_clear(vc);
      vorbis_info_clear(vi);
    }
  } cleanup{&os, &vb, &vd, &vc, &vi};

  File out(path, "wb");
  ogg_packet header, comments, codes;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codes);
  ogg_page page;
  // The three headers are forced out on pages of their own, because Vorbis audio has to begin on a
  // fresh page.
  while (ogg_stream_flush(&os, &page) != 0) {
    out.write(page.header, page.header_len, path);
    out.write(page.body, page.body_len, path);
  }

  const size_t frames = a.frames();
  const size_t chunk = 4096;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    // Feeds at most 4096 frames per round, then a round of zero. With 10000 frames the rounds are
    // 4096, 4096, 1808 and 0; the zero tells the encoder that the input has ended, so it can
    // release its last blocks and mark the end of the stream.
    size_t n = std::min(chunk, frames - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      // Turns the interleaved samples into the separate channel arrays that libvorbis wants;
      // `readOgg` does the reverse.
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < a.channels; ++c) buf[c][i] = a.samples[(pos + i) * a.channels + c];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    // Drains whatever the encoder has ready before more input goes in. One round may yield no
    // block or several.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (!eos && ogg_stream_pageout(&os, &page) != 0) {
          out.write(page.header, page.header_len, path);
          out.write(page.body, page.body_len, path);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
    if (n == 0 && !eos) {
      // the encoder has taken everything; flush whatever page is left
      while (ogg_stream_flush(&os, &page) != 0) {
        out.write(page.header, page.header_len, path);
        out.write(page.body, page.body_len, path);
        if (ogg_page_eos(&page)) eos = true;
      }
      // Ends the loop even if no page carried the end mark.
      eos = true;
    }
  }
}

Audio readOgg(const std::string& path) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) throw std::runtime_error("cannot read Ogg Vorbis from " + path);
  // Set up after the open has succeeded; `ov_clear` then also closes the file, including when
  // damaged data throws.
  std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> guard(&vf, ov_clear);
  vorbis_info* vi = ov_info(&vf, -1);
  Audio a;
  a.rate = static_cast<int>(vi->rate);
  a.channels = vi->channels;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    // Negative results cover gaps as well as broken data. Zero is the normal end.
    if (n < 0) throw std::runtime_error("damaged Ogg Vorbis data in " + path);
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < a.channels; ++c) a.samples.push_back(pcm[c][i]);
  }
  return a;
}

// Encoding is lossy and can raise the peak, so the file is read back and measured. Each retry
// overwrites `path`, and five encodings are the limit. `audio` is taken by value because retries
// scale it.
Audio encodeChecked(Audio audio, const std::string& path, float quality) {
  for (int attempt = 0;; ++attempt) {
    writeOgg(audio, path, quality);
    Audio decoded = readOgg(path);
    if (decoded.frames() != audio.frames())
      throw std::runtime_error("encoded length " + std::to_string(decoded.frames()) + " differs from " +
                               std::to_string(audio.frames()) + " frames");
    double peak = peakOf(decoded);
    if (peak <= kCeiling) return decoded;
    if (attempt == 4) throw std::runtime_error("cannot keep the encoded peak under -1 dBFS");
    // Aims 2% below the ceiling: a decoded peak of twice the ceiling gives a factor of 0.49. The
    // scaling accumulates over attempts.
    float g = static_cast<float>(kCeiling / peak * 0.98);
    for (float& s : audio.samples) s *= g;
  }
}

}  // namespace sounds
