# bash completion for glacialis: its options and their values.
_glacialis() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  case $cur in
    --color=*) COMPREPLY=($(compgen -P --color= -W 'auto always never' -- "${cur#--color=}")); return ;;
    --index=*) COMPREPLY=($(compgen -P --index= -W 'siple-passel 2001' -- "${cur#--index=}")); return ;;
    -*)
      COMPREPLY=($(compgen -W '--help --version --json --chart --celsius --kph --plain
        --color= --index= -h -V' -- "$cur"))
      if [[ ${COMPREPLY[0]} == *= ]]; then compopt -o nospace; fi
      return 0 ;;
  esac
}
complete -F _glacialis glacialis
