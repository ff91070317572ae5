#!/usr/bin/env bash
# Adds source entries (deb-src) for the machine's own Debian archives, so that
# `apt-get source` works: the URIs, suites and components are copied from the
# existing binary entries, so no archive host is named here. Idempotent.
set -euo pipefail
out=/etc/apt/sources.list.d/snake-arena-deb-src.sources
[[ -f "$out" ]] && exit 0
if grep -rqsE '^[[:space:]]*(Types:.*deb-src|deb-src[[:space:]])' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  exit 0
fi
stanzas=$(
  {
    # One-line entries: deb [options] uri suite components...
    if [[ -f /etc/apt/sources.list ]]; then
      awk '$1 == "deb" {
             i = 2; opts = "";
             if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts " " $i; i++ } opts = opts " " $i; i++ }
             signed = ""; if (match(opts, /signed-by=[^] ]+/)) signed = substr(opts, RSTART + 10, RLENGTH - 10);
             comps = ""; for (j = i + 2; j <= NF; j++) comps = comps " " $j;
             print "Types: deb-src"; print "URIs: " $i; print "Suites: " $(i + 1);
             print "Components:" comps; if (signed != "") print "Signed-By: " signed; print "" }' /etc/apt/sources.list
    fi
    # deb822 files: each stanza whose Types has "deb", copied with Types: deb-src.
    for f in /etc/apt/sources.list.d/*.sources; do
      [[ -f "$f" && "$f" != "$out" ]] || continue
      awk 'BEGIN { RS = ""; FS = "\n" }
           { keep = 0; body = "";
             for (i = 1; i <= NF; i++) {
               line = $i; if (line ~ /^#/) continue;
               if (line ~ /^Types:/) { if (line ~ /[[:space:]]deb([[:space:]]|$)/) keep = 1; continue }
               if (line ~ /^(URIs|Suites|Components|Signed-By):/) body = body line "\n" }
             if (keep) printf "Types: deb-src\n%s\n", body }' "$f"
    done
  }
)
if [[ -z "$stanzas" ]]; then
  echo "enable-deb-src: no Debian entries found to copy" >&2
  exit 1
fi
printf '%s\n' "$stanzas" > "$out"
apt-get update -qq >/dev/null
